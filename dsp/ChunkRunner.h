// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the chunks of one job on the calling thread and on whatever helps it;
// returns once every chunk is done. lane is 0 on the caller, 1 on a helper,
// so each may keep its own scratch space.

class CChunkRunner {
public:
    using ChunkFn = void (*)(void* context, int chunk, int lane);

    virtual ~CChunkRunner() = default;
    virtual void Run(int chunks, ChunkFn fn, void* context) = 0;
};
