first
 
second

Options
5
0
3
2
3
3
4
4
0.25
0.3333333333333333
0
0.5
100000
0
0
5
objno 1 100
suffix 4 2 6 0 0
unbdd
3 0.5
2 1e+05
suffix 0 1 4 181 11
iis

0	non	not in the iis
1	low	at lower bound
2	fix	fixed
3	upp	at upper bound
4	mem	member
5	pmem	possible member
6	plow	possibly at lower bound
7	pupp	possibly at upper bound
8	bug

0 4
suffix 1 1 8 0 0
sstatus
2 1
suffix 6 1 10 0 0
bestbound
0 -0.5
suffix 3 1 6 0 0
npool
0 3
