// QorResbufList.h - an owned chain of result buffers, and the free helpers
// that copy, classify and print chains.
#pragma once
#include <string>
#include <vector>

#include "KyGePoint3d.h"
#include "KyResBuf.h"

/// Owns one chain; single items go in and out, whole chains move.
class QorResbufList {
public:
  QorResbufList() = default;
  /// Takes ownership of the chain.
  explicit QorResbufList(resbuf* chain);
  QorResbufList(const QorResbufList& other);
  QorResbufList& operator=(const QorResbufList& other);
  virtual ~QorResbufList();

  resbuf* head() const { return mHead; }
  resbuf* tail() const { return mTail; }
  bool isEmpty() const { return !mHead; }
  void prepend(resbuf* item);
  void append(resbuf* item);
  /// Moves the other list's chain behind this one; the other is left empty.
  void appendList(QorResbufList& other);
  int count() const;
  /// The chain, now the caller's; the list is left empty.
  resbuf* release();
  /// Unlinks the item; null when it is not in the list.
  resbuf* detach(resbuf* item);
  /// Unlinks first..last as one chain; null when first is not in the list.
  resbuf* detachRange(resbuf* first, resbuf* last);
  void remove(resbuf* item);
  void clear();
  /// Replaces the chain; answers its tail.
  resbuf* set(resbuf* chain);

private:
  resbuf* previousOf(const resbuf* item) const;
  resbuf* mHead = nullptr;
  resbuf* mTail = nullptr;
};

resbuf* qorResbufTail(resbuf* chain);
/// The host's result type of a group code's value (5000 for codes without one).
int qorResbufTypeOfCode(int code);
/// Copies; items whose type has no copy rule are left out.
resbuf* qorDuplicateResbuf(const resbuf* item);
resbuf* qorDuplicateResbufChain(const resbuf* chain);
resbuf* qorDuplicateResbufRange(const resbuf* first, const resbuf* last);
/// One 3D-point item per point; null when an item can't be made.
resbuf* qorPointsToResbufChain(const std::vector<KyGePoint3d>& points);
std::string& qorBytesToHex(const unsigned char* bytes, int length, std::string& text);
/// Diagnostic texts of one item: its code and its value.
void qorFormatResbuf(const resbuf* item, std::string& codeText, std::string& valueText);
/// Prints "(code . value)" for every item on the command line.
void qorDumpResbufChain(const resbuf* chain);
