// QorRmCString.h - the resource manager's string class and its list.
#pragma once
#include "QorRmFormat.h"

#include <list>
#include <string>
#include <string_view>
#include <utility>

/// A text in UTF-8. Positions and counts are ints as callers compare them
/// with -1; out-of-range counts are clamped rather than refused.
class QorRmCString {
public:
  QorRmCString() = default;
  /// A null text gives the empty string.
  QorRmCString(const char* text) : mText(text ? text : "") {}
  QorRmCString(std::string text) : mText(std::move(text)) {}
  explicit QorRmCString(std::string_view text) : mText(text) {}
  /// Converts a wide text to UTF-8; invalid code points become U+FFFD.
  explicit QorRmCString(std::wstring_view wide);

  /// Makes the string empty.
  void empty() { mText.clear(); }
  bool isEmpty() const { return mText.empty(); }
  int length() const { return static_cast<int>(mText.size()); }

  QorRmCString& append(std::string_view text)
  {
    mText += text;
    return *this;
  }
  QorRmCString& operator+=(std::string_view text) { return append(text); }

  /// Replaces the text by the checked printf-style result (see QorRmFormat);
  /// false when the format did not fit the arguments.
  template <class... Args> bool format(std::string_view format, const Args&... args)
  {
    return QorRmFormat::format(mText, format, args...);
  }

  /// Position of the first occurrence of sub at or after start; -1 if none.
  int find(std::string_view sub, int start = 0) const;
  /// 1 when the byte at the position is a decimal digit; 0 otherwise, also
  /// outside the text.
  int isDigitAt(int position) const;
  /// The first (left) or last (right) count characters; all when count is
  /// larger, none when it is negative.
  QorRmCString left(int count) const;
  QorRmCString right(int count) const;

  /// The character buffer, terminated; valid until the string changes.
  const char* c_str() const { return mText.c_str(); }
  const std::string& str() const { return mText; }

  friend bool operator==(const QorRmCString&, const QorRmCString&) = default;

private:
  std::string mText;
};

/// A list of QorRmCString. std::list is itself a ring of nodes around a head
/// node, so nodes are its iterators: stable while other nodes come and go.
class QorRmCStringList {
public:
  using Node = std::list<QorRmCString>::iterator;
  using ConstNode = std::list<QorRmCString>::const_iterator;

  /// The block size was the node allocation granularity; nodes are allocated
  /// one by one here, so it is accepted and has no effect.
  explicit QorRmCStringList(int blockSize = 10) { (void)blockSize; }

  int count() const { return static_cast<int>(mItems.size()); }
  bool isEmpty() const { return mItems.empty(); }

  /// Inserts before node (end() appends) and answers the new node.
  Node insertBefore(ConstNode node, QorRmCString text)
  {
    return mItems.insert(node, std::move(text));
  }
  Node addTail(QorRmCString text) { return insertBefore(mItems.end(), std::move(text)); }
  void removeAt(ConstNode node) { mItems.erase(node); }
  void removeAll() { mItems.clear(); }

  Node begin() { return mItems.begin(); }
  Node end() { return mItems.end(); }
  ConstNode begin() const { return mItems.begin(); }
  ConstNode end() const { return mItems.end(); }

private:
  std::list<QorRmCString> mItems;
};

/// Candidate names made from a base text, one at a time: at step 0 the base
/// alone, at step k the base, a blank and the number `firstNumber` + k - 1;
/// constructed with the step to start at, the first number and the last step
/// (-1 for none). Callers take the first candidate their names don't hold.
class QorRmNameSequence {
public:
  QorRmNameSequence(std::string base, int start, int firstNumber, int last)
      : mBase(std::move(base)), mStep(start), mFirstNumber(firstNumber), mLast(last)
  {
  }
  std::string current() const
  {
    return mStep <= 0 ? mBase : mBase + ' ' + std::to_string(mFirstNumber + mStep - 1);
  }
  void next() { ++mStep; }
  bool atEnd() const { return mLast >= 0 && mStep > mLast; }

private:
  std::string mBase;
  int mStep;
  int mFirstNumber;
  int mLast;
};
