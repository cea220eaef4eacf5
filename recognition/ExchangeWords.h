// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the operator says his own exchange in, field by field, as the
// contest's fields are spoken: "five nine", "one four" or "fourteen" for
// zone 14, "Ohio" or its letters, "one hundred" or "kilowatt", "check seven
// two"; a serial is any number.

#include <functional>
#include <string>
#include <vector>

#include "recognition/AnswerGrammar.h"
#include "world/Exchange.h"

// The fields in the order sent; own holds his values (the serial's is not
// needed). A field he has no value for is left out.
std::vector<SpokenField> OwnExchangeWords(const std::vector<ExchangeField>& sends,
                                          const Exchange& own);

// Every word of the choices, once each.
std::vector<std::string> ChoiceWords(const std::vector<SpokenField>& exchange);

// Drops the choices with a word the recogniser does not know, the others'
// shares grown to fill theirs; a field left with none is spelled.
void KeepKnownWords(std::vector<SpokenField>& exchange,
                    const std::function<bool(const std::string& word)>& known);
