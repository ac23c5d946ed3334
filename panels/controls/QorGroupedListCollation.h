// QorGroupedListCollation.h - the order in which the grouped list and the
// views over it sort texts: the locale's collation, letter case aside.
// Private to the controls.
#pragma once
#include <unicode/ucol.h>

#include <memory>
#include <string>

#include "KyComVariant.h"

struct QorCollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using QorTitleCollator = std::unique_ptr<UCollator, QorCollatorCloser>;

/// The locale's collation at secondary strength: letter case does not
/// count, accents do. Null when the locale gives none.
inline QorTitleCollator qorOpenTitleCollator()
{
  UErrorCode status = U_ZERO_ERROR;
  QorTitleCollator collator(ucol_open("", &status));
  if (U_FAILURE(status))
    return nullptr;
  ucol_setStrength(collator.get(), UCOL_SECONDARY);
  return collator;
}

/// A key whose byte order is the collation's order; the text itself without one.
inline std::string qorSortKeyOf(UCollator* collator, const std::string& text)
{
  if (!collator)
    return text;
  std::u16string chars16;
  kyUtf16FromUtf8(text, chars16);
  const auto* chars = reinterpret_cast<const UChar*>(chars16.data());
  const auto length = static_cast<int32_t>(chars16.size());
  std::string key(static_cast<size_t>(ucol_getSortKey(collator, chars, length, nullptr, 0)), '\0');
  ucol_getSortKey(collator, chars, length, reinterpret_cast<uint8_t*>(key.data()),
                  static_cast<int32_t>(key.size()));
  return key;
}
