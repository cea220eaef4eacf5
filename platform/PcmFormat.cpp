// SPDX-License-Identifier: GPL-3.0-or-later
// Apart from the device functions, so that what only writes files needs no
// sound library.
#include "platform/WaveOut.h"

WAVEFORMATEX PcmFormat(DWORD samplesPerSecond, WORD channels) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = samplesPerSecond;
    format.nBlockAlign = static_cast<WORD>(2 * channels);
    format.nAvgBytesPerSec = samplesPerSecond * format.nBlockAlign;
    format.wBitsPerSample = 16;
    return format;
}
