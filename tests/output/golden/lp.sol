Optimal solution found
2 iterations

Options
3
1
1
0
2
2
2
2
-3
0
2
0.5
objno 0 0
suffix 0 2 8 0 0
sstatus
0 1
1 3
suffix 1 1 8 0 0
sstatus
0 1
