// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test helper: a log's exchange objects ("logged", "received") read and
// compared.

#include <nlohmann/json.hpp>
#include <string>

// The same fields with the same values, a number with leading zeros or
// without ("049", "49").
inline bool SameFields(const nlohmann::json& a, const nlohmann::json& b) {
    if (!a.is_object() || !b.is_object() || a.size() != b.size()) return false;
    for (const auto& [key, value] : a.items()) {
        if (!b.contains(key)) return false;
        std::string x = value.get<std::string>(), y = b[key].get<std::string>();
        const bool digits = !x.empty() && !y.empty() &&
                            x.find_first_not_of("0123456789") == std::string::npos &&
                            y.find_first_not_of("0123456789") == std::string::npos;
        if (digits ? std::stoll(x) != std::stoll(y) : x != y) return false;
    }
    return true;
}

// The value of key in an exchange object; "" when it has none.
inline std::string FieldOf(const nlohmann::json& fields, const char* key) {
    return fields.is_object() && fields.contains(key) ? fields[key].get<std::string>() : "";
}
