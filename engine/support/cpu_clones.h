// SPDX-License-Identifier: GPL-3.0-or-later
// The routines the search spends its time in are built twice where the compiler and the
// system's loader can choose between the two when the library is loaded: once for
// processors of the x86-64-v3 level (AVX2, BMI1 and BMI2, POPCNT, LZCNT) and once for every
// x86-64 processor, so that one package runs everywhere and is fast where it can be. Both
// give the same scores and the same search: the evaluation adds whole numbers, and the
// engine is built with -ffp-contract=off, so no multiply and add are fused into one
// rounding on the processors that could.
//
// Only GCC on Linux (glibc's indirect functions) builds them; elsewhere, or with
// XQ_NO_CPU_CLONES (the CMake option XQ_CPU_CLONES=OFF), there is the one build for
// every processor. The tests see both: the normal build on a processor of that level
// runs the first, the sanitizer build (XQ_CPU_CLONES=OFF) and the Windows library the
// second, each checked against the same node counts.
#pragma once

// ThreadSanitizer's runtime is not yet set up when the loader runs the code that chooses
// (a resolver instrumented like the rest crashes), so a ThreadSanitizer build has none.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__) && \
    !defined(XQ_NO_CPU_CLONES) && !defined(__SANITIZE_THREAD__)
#define XQ_HOT [[gnu::target_clones("arch=x86-64-v3", "default")]]
// A routine whose fastest form differs between the two is written out twice instead:
// declared with XQ_TWO_FORMS_OF(declaration), and defined once marked XQ_FOR_V3 and once
// XQ_FOR_EVERY_X86_64 where XQ_TWO_FORMS is defined, the loader choosing the same way.
#define XQ_TWO_FORMS 1
#define XQ_FOR_V3 [[gnu::target("arch=x86-64-v3")]]
#define XQ_FOR_EVERY_X86_64 [[gnu::target("default")]]
#define XQ_TWO_FORMS_OF(...) \
    XQ_FOR_V3 __VA_ARGS__;   \
    XQ_FOR_EVERY_X86_64 __VA_ARGS__
#else
#define XQ_HOT
#define XQ_TWO_FORMS_OF(...) __VA_ARGS__
#endif
