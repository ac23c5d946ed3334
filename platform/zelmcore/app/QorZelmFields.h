// QorZelmFields.h - lists in the field lists of the regional library's
// records: a count, then each item.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

/// Files the count of `items` in group `code`, then each item with `each`.
/// A count read outside 0 to `most` marks the list damaged and reads no item.
template <class F, class Item, class Each>
void qorZelmCountedFields(F& f, int code, std::vector<Item>& items, int most, bool& damaged,
                          Each each)
{
  int count = static_cast<int>(items.size());
  f.integer(code, count);
  if (count < 0 || count > most) {
    damaged = true;
    count = 0;
  }
  items.resize(static_cast<std::size_t>(count));
  for (Item& item : items)
    each(item);
}

/// The same for items with a field list of their own.
template <class F, class Item>
void qorZelmCountedFields(F& f, int code, std::vector<Item>& items, int most, bool& damaged)
{
  qorZelmCountedFields(f, code, items, most, damaged, [&](Item& item) { item.fields(f, damaged); });
}

/// Texts, each in group `textCode`.
template <class F>
void qorZelmTextListFields(F& f, int code, int textCode, std::vector<std::string>& texts, int most,
                           bool& damaged)
{
  qorZelmCountedFields(f, code, texts, most, damaged,
                       [&](std::string& text) { f.text(textCode, text); });
}
