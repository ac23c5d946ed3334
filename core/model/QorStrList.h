// QorStrList.h - plain lists of names, in insertion order or in collation
// order, and their position-based iterator.
#pragma once
#include <optional>

#include "QorRmCString.h"

/// A list of strings over the resource library's ring list. A position is a
/// node of the ring; `end()` is the head node.
class QorStrList : public QorRmCStringList {
public:
  using Position = QorRmCStringList::Node;
  QorStrList() : QorRmCStringList(10) {}
  virtual ~QorStrList() = default;

  virtual Position insert(Position& position, const QorRmCString& text) = 0;
  /// False for an index outside the list.
  virtual bool getAt(int index, QorRmCString& text) const;
  /// First node at or after `start` (the first node when none is given)
  /// equal to the text without regard to case; `end()` when none is.
  virtual Position find(Position& position, const QorRmCString& text,
                        std::optional<Position> start = std::nullopt);
  virtual Position add(const QorRmCString& text);
  /// As `find`, nothing when none matches.
  virtual std::optional<Position> findPosition(const QorRmCString& text,
                                               std::optional<Position> start = std::nullopt);
};

/// Appends at the end.
class QorStrListUnsorted : public QorStrList {
public:
  Position insert(Position& position, const QorRmCString& text) override;
};

/// Inserts before the first string that collates greater.
class QorStrListSorted : public QorStrList {
public:
  explicit QorStrListSorted(bool caseSensitive) : mCaseSensitive(caseSensitive) {}
  Position insert(Position& position, const QorRmCString& text) override;

private:
  bool mCaseSensitive;
};

/// Walks a list's nodes; done once it steps past either end.
class QorStrListIterator {
public:
  explicit QorStrListIterator(QorRmCStringList& list);
  virtual ~QorStrListIterator() = default;
  virtual std::optional<QorRmCStringList::Node> start();
  virtual std::optional<QorRmCStringList::Node> last();
  virtual std::optional<QorRmCStringList::Node> previous();
  virtual std::optional<QorRmCStringList::Node> next();
  /// Only while not done.
  virtual void getCurrent(QorRmCString& text) const;
  virtual bool done() const { return !mCurrent; }

private:
  QorRmCStringList& mList;
  std::optional<QorRmCStringList::Node> mCurrent;
};
