// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/contactimport.h"
#include "files/progress.h"
#include "files/vcardreader.h"

#include <cstddef>
#include <cstdint>

// The reader on any bytes, with limits small enough that the fuzzer reaches them; every card
// it gives must turn into a guest and compare without fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  VCard::Limits limits;
  limits.valueBytes = 512;
  limits.cards = 64;
  NoProgress progress;
  const VCard::ReadResult result =
      VCard::read(bytes, QStringLiteral("fuzz.vcf"), &progress, limits);
  DuplicateRule seen;
  for (const VCard::Card& card : result.cards) {
    const ContactGuest guest = contactGuest(card);
    (void)seen.matches(guest);
    seen.add(guest);
  }
  return 0;
}
