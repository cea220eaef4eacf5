// SPDX-License-Identifier: GPL-3.0-or-later
// The voices of spoken callers: from their country and the seed.

#include <gtest/gtest.h>

#include "contest/CContestSpeech.h"
#include "contest/VoiceTable.h"
#include "speech/CSpeechSynth.h"
#include "world/CountryVoices.h"

namespace {

StationRecord Caller(const std::string& call, const std::string& prefix) {
    StationRecord r;
    r.call = call;
    r.dxccPrefix = prefix;
    return r;
}

// A caller of a country with a voice speaks it, in the country's shares; any
// other speaks the English his call had before countries had voices; the
// same seed and call give the same voice.
TEST(CallerVoice, ComesFromTheCountryAndTheSeed) {
    int kazakh = 0, differ = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const ContestVoice ru = DrawCallerVoice(seed, Caller("UA3ABC", "UA"));
        EXPECT_EQ(ru.engine, "espeak");
        EXPECT_EQ(ru.name.rfind("zle/ru+", 0), 0u) << ru.name;
        EXPECT_TRUE(ru.speed >= 85 && ru.speed <= 115 && ru.pitch >= 60 && ru.pitch <= 130);
        const ContestVoice again = DrawCallerVoice(seed, Caller("UA3ABC", "UA"));
        EXPECT_TRUE(again.name == ru.name && again.speed == ru.speed && again.pitch == ru.pitch);
        differ += ru.name != DrawCallerVoice(seed + 1000, Caller("UA3ABC", "UA")).name;

        for (const StationRecord& english :
             {Caller("DL2ABC", "DL"), Caller("K1ABC", "K"), Caller("XX9XX", "")}) {
            const ContestVoice v = DrawCallerVoice(seed, english);
            const ContestVoice before = DrawContestVoice(seed, english.call);
            EXPECT_TRUE(v.engine == before.engine && v.name == before.name &&
                        v.speed == before.speed && v.pitch == before.pitch)
                << english.call << " " << v.name << " " << before.name;
        }
        const ContestVoice un = DrawCallerVoice(seed, Caller("UN7ABC", "UN"));
        kazakh += un.name.rfind("trk/kk+", 0) == 0;
        EXPECT_TRUE(kazakh == 0 || un.name.rfind("trk/kk+", 0) == 0 ||
                    un.name.rfind("zle/ru+", 0) == 0)
            << un.name;
    }
    // 40 % of Kazakhstan's callers speak Kazakh.
    EXPECT_GT(kazakh, 50);
    EXPECT_LT(kazakh, 110);
    // The variant is drawn too, not fixed by the country.
    EXPECT_GT(differ, 100);
}

// A voice of the table that espeak-ng lacks would leave its country's callers
// in the fallback voice: each one is installed.
TEST(CallerVoice, EveryCountrysVoiceIsInstalled) {
    CSpeechSynth espeak;
    std::string error;
    if (!espeak.Open(error)) GTEST_SKIP() << error;
    for (const CountryVoiceShare& row : CountryVoiceTable())
        EXPECT_EQ(espeak.Installed().count(std::string(row.voice)), 1u) << row.voice;
}

// A voice that does not load is said in English, and nothing fails.
TEST(CallerVoice, AVoiceThatDoesNotLoadFallsBackToEnglish) {
    CContestSpeech speech;
    std::string error;
    if (!speech.Start(error)) GTEST_SKIP() << error;
    for (const char* name : {"zzz/none+m3", "zle/ru+nosuchvariant", "mb/mb-de1"}) {
        ContestVoice v;
        v.name = name;
        const std::shared_ptr<SpeechClip> clip = speech.Request(v, "Delta Lima Two", 3);
        speech.Wait(clip);
        EXPECT_FALSE(clip->failed) << name;
        EXPECT_GT(clip->samples.size(), 2000u) << name;
    }
}

}  // namespace
