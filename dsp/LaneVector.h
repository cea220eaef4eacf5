// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Four neighbouring samples' sums side by side, for the block forms of the
// filters. Each lane does exactly the operations of the per-sample form, in
// the same order, so the results are the same bits. Without fused
// multiply-add the wide instructions round exactly as the narrow ones, so the
// hot loops are built twice and the processor's best form is picked at load.

typedef double LaneQuad __attribute__((vector_size(32)));
// The same four doubles read from or written to any double address.
typedef double LaneQuadAt __attribute__((vector_size(32), aligned(8), may_alias));

// The load-time pick runs before a sanitizer's runtime is up, so sanitizer
// builds keep the one default form.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define VOXHIVE_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define VOXHIVE_WIDE_LOOP
#endif
