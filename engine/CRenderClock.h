// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of a run without a sound device (the render, a scripted run):
// the caller's own loop asks for one block at a time and the mixer mixes it on
// the calling thread, once every turn owed is taken and every sample the
// block mixes is final. No window event, no event loop and no thread is
// suspended per block. The run is started with the schedule set on the engine
// (StartPileup then opens no device) and stopped after Settle and the
// schedule's Release.

#include <cstdint>

class CRenderSchedule;
class CPileupEngine;

class CRenderClock {
public:
    CRenderClock(CPileupEngine& engine, CRenderSchedule& schedule)
        : m_engine(engine), m_schedule(schedule) {}

    // Mixes the run's next 64 samples into block.
    void MixNext(std::int16_t* block);
    // The calls taken after the last block belong to the run as well: takes
    // every turn owed and waits until every call a slot holds is final, so
    // what the run logs does not depend on how far the producers got.
    void Settle();

private:
    CPileupEngine& m_engine;
    CRenderSchedule& m_schedule;
};
