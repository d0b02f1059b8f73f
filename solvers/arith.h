// Arithmetic description of the machine the library was built for. The start-up
// check in KEL_alloc verifies that the compiled code sees IEEE doubles as
// described here.
#pragma once
#include <cstdint>

#define IEEE_8087 1       // little-endian IEEE 754 doubles
#define Arith_Kind_KEL 1  // header arith_kind of files written on this machine
#define Double_Align 1
#define KEL_big_goff 1  // column starts are 64-bit

namespace arith {
inline constexpr std::uint64_t pos_inf_bits = 0x7ff0000000000000ULL;
inline constexpr std::uint64_t neg_qnan_bits = 0xfff8000000000000ULL;
}  // namespace arith
