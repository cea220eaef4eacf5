// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SessionRadio.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the settings into a configured radio. SessionNoiseLevel measures the first station's
// recording, or takes this constant when there are no stations, and SetUpRadio hands that level to
// the receiver as its reference.
constexpr double kSpokenLevel = 3000;

}  // namespace

double SessionNoiseLevel(const std::vector<ContestStation>& stations) {
    if (stations.empty()) return kSpokenLevel;
    const std::vector<std::int16_t>& x = stations.front().samples;
    double sum = 0;
    for (std::int16_t v : x) sum += static_cast<double>(v) * v;
    // The root mean square of the samples, capped at 16-bit full scale: samples of 3000 and -3000
    // give 3000.
    return std::min(32767.0, std::sqrt(sum / static_cast<double>(x.size())));
}

void SetUpRadio(CRadio& radio, const ContestSettings& settings, double noiseLevel) {
    const ContestReceiver& r = settings.receiver;
    radio.SetRit(r.ritHz);
    CReceiverStage& receiver = radio.Receiver();
    receiver.SetGainDb(r.gainDb);
    receiver.SetHiss(r.hissOn, r.hissDb);
    receiver.SetReferenceLevel(noiseLevel);
    receiver.SetFilter(r.filterOn, r.filterLowHz, r.filterHighHz);
    receiver.SetAgc(r.agcOn, r.agcReleaseMs / 1000.0);
    // Decibels become an amplitude factor: -20 dB gives 0.1 and 0 dB gives 1; a monitor switched
    // off is a factor of 0.
    radio.SetMonitor(settings.monitorOn ? std::pow(10.0, settings.monitorDb / 20) : 0);
}
