#pragma once

// Function attributes for the SIMD kernels. They are compiled for their instruction set by
// attribute, not by build flags, so the same build runs on processors without it and picks the
// kernels at run time. 32-bit Windows only keeps the stack 4-byte aligned, so entry points
// realign it before any vector spill.

#if defined(__x86_64__) || defined(__i386__)
#define SSS_X86 1
#endif

#if defined(__i386__)
#define SSS_REALIGN __attribute__((force_align_arg_pointer))
#else
#define SSS_REALIGN
#endif

#define SSS_TARGET_SSE2 __attribute__((target("sse2")))
#define SSS_TARGET_AVX2 __attribute__((target("avx2")))
#define SSS_TARGET_AVX512 __attribute__((target("avx512f,avx512bw")))
