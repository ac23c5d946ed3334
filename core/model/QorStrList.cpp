// QorStrList.cpp - name lists and their iterator.
#include "QorStrList.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

// Adds access by index, search without regard to case and two insertion orders to the ring list of
// strings. `add` goes through the virtual `insert`, so the concrete class decides where a text
// lands. The iterator refers to a list it doesn't own and holds an optional node, which is empty
// once it has run off either end.
bool QorStrList::getAt(int index, QorRmCString& text) const
{
  if (index < 0 || index >= count())
    return false;
  text = *std::next(begin(), index);
  return true;
}

QorStrList::Position QorStrList::find(Position& position, const QorRmCString& text,
                                      std::optional<Position> start)
{
  // The search includes `start` itself, so looking for a further match means passing the node
  // after the last one.
  position = std::find_if(start.value_or(begin()), end(), [&text](const QorRmCString& entry) {
    return strcasecmp(entry.c_str(), text.c_str()) == 0;
  });
  return position;
}

QorStrList::Position QorStrList::add(const QorRmCString& text)
{
  // Only a place for the result: both versions of `insert` overwrite it without reading it.
  Position position = end();
  return insert(position, text);
}

std::optional<QorStrList::Position> QorStrList::findPosition(const QorRmCString& text,
                                                             std::optional<Position> start)
{
  Position position = end();
  if (find(position, text, start) == end())
    return std::nullopt;
  return position;
}

QorStrList::Position QorStrListUnsorted::insert(Position& position, const QorRmCString& text)
{
  position = addTail(text);
  return position;
}

namespace {
// Collation of locale-folded texts: the case-insensitive order of the locale.
std::string folded(const char* text)
{
  std::string result(text);
  // Taken as unsigned because `tolower` is undefined for negative characters other than EOF.
  std::ranges::transform(result, result.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}
} // namespace

QorStrList::Position QorStrListSorted::insert(Position& position, const QorRmCString& text)
{
  auto greater = [&](const QorRmCString& entry) {
    if (mCaseSensitive)
      return std::strcoll(entry.c_str(), text.c_str()) > 0;
    return std::strcoll(folded(entry.c_str()).c_str(), folded(text.c_str()).c_str()) > 0;
  };
  // Equal texts keep their order of arrival: without case, "b" added to "a", "B", "c" lands
  // between "B" and "c". With nothing greater, the text goes before the head node, which is the
  // end of the ring.
  position = insertBefore(std::find_if(begin(), end(), greater), text);
  return position;
}

QorStrListIterator::QorStrListIterator(QorRmCStringList& list) : mList(list)
{
  start();
}

std::optional<QorRmCStringList::Node> QorStrListIterator::start()
{
  // An empty list has only the head node, which carries no entry.
  mCurrent = mList.isEmpty() ? std::nullopt : std::optional(mList.begin());
  return mCurrent;
}

std::optional<QorRmCStringList::Node> QorStrListIterator::last()
{
  mCurrent = mList.isEmpty() ? std::nullopt : std::optional(std::prev(mList.end()));
  return mCurrent;
}

std::optional<QorRmCStringList::Node> QorStrListIterator::previous()
{
  // Once done, stepping either way changes nothing; `start` or `last` sets the walk going again.
  if (mCurrent)
    mCurrent = *mCurrent == mList.begin() ? std::nullopt : std::optional(std::prev(*mCurrent));
  return mCurrent;
}

std::optional<QorRmCStringList::Node> QorStrListIterator::next()
{
  if (mCurrent) {
    auto after = std::next(*mCurrent);
    mCurrent = after == mList.end() ? std::nullopt : std::optional(after);
  }
  return mCurrent;
}

void QorStrListIterator::getCurrent(QorRmCString& text) const
{
  // When done, `text` keeps its former value.
  if (mCurrent)
    text = **mCurrent;
}
