// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one side of a QSO sends, field by field. Contests differ only in which
// fields they use; the values are kept as the operator would type them
// ("59", "14", "OH", "KW", "72"), so a log check compares texts.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ExchangeField {
    kRst,
    kSerial,
    kCqZone,
    kItuZone,
    kState,  // state, province, or a DXCC prefix where a contest takes one
    kPower,
    kName,
    kPrecedence,
    kCheck,
    kSection,
    kClass,
    kDok,
    kSociety,
};

// Every field, in the order above.
const std::vector<ExchangeField>& AllExchangeFields();
// The key used in logs and files: "rst", "serial", "cq_zone", "itu_zone",
// "state", "power", "name", "precedence", "check", "section", "class", "dok",
// "society".
const char* ExchangeFieldKey(ExchangeField field);
std::optional<ExchangeField> ExchangeFieldFromKey(std::string_view key);

class Exchange {
public:
    Exchange() = default;

    bool Has(ExchangeField field) const { return m_values.count(field) != 0; }
    // "" when the field is not set.
    const std::string& Get(ExchangeField field) const;
    void Set(ExchangeField field, std::string value) { m_values[field] = std::move(value); }
    void Clear(ExchangeField field) { m_values.erase(field); }
    bool Empty() const { return m_values.empty(); }

    const std::map<ExchangeField, std::string>& Values() const { return m_values; }
    // The fields of this that differ from other, over the fields either has.
    std::vector<ExchangeField> Differences(const Exchange& other) const;

    bool operator==(const Exchange&) const = default;

private:
    std::map<ExchangeField, std::string> m_values;
};
