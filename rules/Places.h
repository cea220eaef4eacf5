// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where North American stations are: US states and Canadian provinces, the
// ARRL and RAC sections, and which of them a call's area holds.

#include <string>
#include <vector>

struct Place {
    const char* code;  // "OH", "ONS"
    const char* name;  // "Ohio", "Ontario South"
};

struct Section {
    const char* code;   // "EMA"
    const char* name;   // "Eastern Massachusetts"
    const char* state;  // the state or province it lies in: "MA"
};

// The 50 states, DC, and the provinces and territories of Canada.
const std::vector<Place>& StatesAndProvinces();
// The ARRL and RAC sections.
const std::vector<Section>& ArrlSections();

// The name of a state, province or section code; "" for none.
std::string PlaceName(const std::string& code);
bool IsStateOrProvince(const std::string& code);
bool IsCanadianProvince(const std::string& code);
// The 48 contiguous states and DC.
bool IsContiguousState(const std::string& code);
bool IsArrlSection(const std::string& code);

// The states or provinces a North American call may be in, from its
// country's main prefix ("K", "VE", "KL", "KH6", "KP4", "KP2") and its call
// area digit; empty for a call outside them.
std::vector<std::string> StatesOfCall(const std::string& dxccPrefix, const std::string& call);
// The sections in a state or province.
std::vector<std::string> SectionsOfState(const std::string& state);
