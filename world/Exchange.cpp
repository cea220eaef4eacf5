// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Exchange.h"

#include <array>
#include <utility>

namespace {

// Ties each exchange field to its text key and compares two exchanges field by field. The lookups
// in both directions and the field list walk this one table, so its order is the order in which
// Differences reports, and a new field needs a row here to be seen at all.
constexpr std::array<std::pair<ExchangeField, const char*>, 13> kKeys{{
    {ExchangeField::kRst, "rst"},
    {ExchangeField::kSerial, "serial"},
    {ExchangeField::kCqZone, "cq_zone"},
    {ExchangeField::kItuZone, "itu_zone"},
    {ExchangeField::kState, "state"},
    {ExchangeField::kPower, "power"},
    {ExchangeField::kName, "name"},
    {ExchangeField::kPrecedence, "precedence"},
    {ExchangeField::kCheck, "check"},
    {ExchangeField::kSection, "section"},
    {ExchangeField::kClass, "class"},
    {ExchangeField::kDok, "dok"},
    {ExchangeField::kSociety, "society"},
}};

}  // namespace

const std::vector<ExchangeField>& AllExchangeFields() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<ExchangeField> fields = [] {
        std::vector<ExchangeField> all;
        for (const auto& entry : kKeys) all.push_back(entry.first);
        return all;
    }();
    return fields;
}

const char* ExchangeFieldKey(ExchangeField field) {
    for (const auto& entry : kKeys)
        if (entry.first == field) return entry.second;
    return "";
}

std::optional<ExchangeField> ExchangeFieldFromKey(std::string_view key) {
    for (const auto& entry : kKeys)
        if (key == entry.second) return entry.first;
    return std::nullopt;
}

const std::string& Exchange::Get(ExchangeField field) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string empty;
    auto it = m_values.find(field);
    return it == m_values.end() ? empty : it->second;
}

std::vector<ExchangeField> Exchange::Differences(const Exchange& other) const {
    std::vector<ExchangeField> differ;
    for (ExchangeField field : AllExchangeFields()) {
        if (!Has(field) && !other.Has(field)) continue;
        // A field set to "" equals one not set here, whereas operator== tells them apart.
        if (Get(field) != other.Get(field)) differ.push_back(field);
    }
    return differ;
}
