// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/contactimport.h"
#include "files/progress.h"
#include "files/vcardreader.h"
#include "fuzzinput.h"

namespace fuzzinput {

// An address book's vCard file from any bytes, read with the program's limits and with limits
// small enough that the fuzzer reaches them: what stops the reading is told naming the file,
// no more cards come than allowed, and every card turns into a guest that the duplicate rule
// compares without fault.
inline QString checkVCard(QByteArrayView data, const QString& /*folder*/) {
  VCard::Limits small;
  small.valueBytes = 512;
  small.cards = 64;
  for (const VCard::Limits& limits : {VCard::Limits{}, small}) {
    NoProgress quiet;
    const VCard::ReadResult result =
        VCard::read(data, QStringLiteral("contacts.vcf"), &quiet, limits);
    if (result.cancelled)
      return QStringLiteral("a reading stopped that nobody stopped");
    if (!result.complete && !result.error.contains(QStringLiteral("contacts.vcf")))
      return QStringLiteral("the message does not name the file: ") + result.error;
    if (result.cards.size() > limits.cards)
      return QStringLiteral("more cards than the limit allows");
    DuplicateRule seen;
    for (const VCard::Card& card : result.cards) {
      const ContactGuest guest = contactGuest(card);
      (void)seen.matches(guest);
      seen.add(guest);
    }
  }
  return {};
}

} // namespace fuzzinput
