// QorResbufList.cpp - owned result-buffer chains and their helpers.
#include "QorResbufList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "KyRxHost.h"

// Keeps a singly linked chain of result buffers with a pointer to each end, so adding at either
// end needs no walk, and frees the chain when the list goes. Chains come in through the
// constructor and `set`, which walk to the tail once, and go out through `release`, which empties
// both pointers. The free helpers below classify a raw code first; copying and formatting then
// branch on that class. Chains under construction sit in a local list, so one given up halfway is
// freed with it.
QorResbufList::QorResbufList(resbuf* chain) : mHead(chain), mTail(qorResbufTail(chain)) {}

QorResbufList::QorResbufList(const QorResbufList& other)
    : QorResbufList(qorDuplicateResbufChain(other.mHead))
{
}

QorResbufList& QorResbufList::operator=(const QorResbufList& other)
{
  // Equal heads mean the same list or two empty ones, and nothing happens. Otherwise the copy is
  // complete before `set` frees the old chain.
  if (other.mHead != mHead)
    set(qorDuplicateResbufChain(other.mHead));
  return *this;
}

QorResbufList::~QorResbufList()
{
  clear();
}

void QorResbufList::prepend(resbuf* item)
{
  if (!item)
    return;
  item->rbnext = mHead;
  mHead = item;
  // In an empty list the first item is both ends.
  if (!mTail)
    mTail = item;
}

void QorResbufList::append(resbuf* item)
{
  if (!item)
    return;
  // One item goes in, not a chain: its old link is cut, or the new tail would lead on to items the
  // list doesn't count as its own.
  item->rbnext = nullptr;
  (mTail ? mTail->rbnext : mHead) = item;
  mTail = item;
}

void QorResbufList::appendList(QorResbufList& other)
{
  // Joining a list to itself would link its tail to its own head and then drop both pointers.
  if (&other == this || !other.mHead)
    return;
  (mTail ? mTail->rbnext : mHead) = other.mHead;
  mTail = other.mTail;
  // Only one list may hold the chain, or both destructors would free it.
  other.mHead = other.mTail = nullptr;
}

int QorResbufList::count() const
{
  int n = 0;
  for (const resbuf* item = mHead; item; item = item->rbnext)
    ++n;
  return n;
}

resbuf* QorResbufList::release()
{
  resbuf* chain = mHead;
  mHead = mTail = nullptr;
  return chain;
}

// The item before `item`, or null when it is the head; `item` itself when absent.
resbuf* QorResbufList::previousOf(const resbuf* item) const
{
  resbuf* previous = nullptr;
  for (resbuf* at = mHead; at; previous = at, at = at->rbnext)
    if (at == item)
      return previous;
  // Null already means "is the head", so the item itself, which can't precede itself, stands for
  // "not found". In A, B, C: A gives null, C gives B, and a foreign X gives X.
  return const_cast<resbuf*>(item);
}

resbuf* QorResbufList::detach(resbuf* item)
{
  return detachRange(item, item);
}

resbuf* QorResbufList::detachRange(resbuf* first, resbuf* last)
{
  if (!first || !last)
    return nullptr;
  // Only `first` is searched for. `last` must be `first` or stand behind it in the same chain,
  // because its link closes the gap: taking B..C out of A, B, C, D joins A to D.
  resbuf* previous = previousOf(first);
  if (previous == first)
    return nullptr;
  (previous ? previous->rbnext : mHead) = last->rbnext;
  // Taking out the end moves the tail back to the item before the range, or to null when the whole
  // chain goes.
  if (mTail == last)
    mTail = previous;
  // Without this cut the detached part would still lead into the remaining items, and `remove`
  // would free them too.
  last->rbnext = nullptr;
  return first;
}

void QorResbufList::remove(resbuf* item)
{
  kyutRelRb(detach(item));
}

void QorResbufList::clear()
{
  kyutRelRb(release());
}

resbuf* QorResbufList::set(resbuf* chain)
{
  // The old chain is freed before the new one is taken, so the two must not share items.
  clear();
  mHead = chain;
  mTail = qorResbufTail(chain);
  return mTail;
}

resbuf* qorResbufTail(resbuf* chain)
{
  while (chain && chain->rbnext)
    chain = chain->rbnext;
  return chain;
}

int qorResbufTypeOfCode(int code)
{
  auto in = [code](int low, int high) { return code >= low && code <= high; };
  // Values outside 0 to 4999 are result types or special markers already, such as 5016 or -4, and
  // pass through unchanged.
  if (code < 0 || code > 4999)
    return code;
  if (in(0, 9) || code == 100 || code == 102 || code == 105 || in(300, 309) || in(1000, 1003) ||
      in(1005, 1009))
    return RTSTR;
  if (in(10, 19) || in(210, 239) || in(1010, 1013))
    return RT3DPOINT;
  if (in(38, 59) || in(140, 147) || in(1038, 1059))
    return RTREAL;
  if (in(60, 79) || in(170, 179) || in(270, 289) || in(1060, 1070))
    return RTSHORT;
  if (in(90, 99) || code == 1071)
    return RTLONG;
  if (in(310, 369))
    return RTENAME;
  // Binary chunks have no result type of their own here, so 1004 stands for itself in the switches
  // below.
  if (code == 1004)
    return 1004;
  // Group codes in no range end here, for example 290; such items are not copied and print as
  // unknown.
  return RTNONE;
}

resbuf* qorDuplicateResbuf(const resbuf* item)
{
  if (!item)
    return nullptr;
  const int type = qorResbufTypeOfCode(item->restype);
  const bool copies = type == RTREAL || type == RTPOINT || type == RT3DPOINT || type == RTSHORT ||
                      type == RTSTR || type == -4 || type == RTENAME || type == RTPICKS ||
                      type == -1 || type == -2 || type == RTLONG || type == 1004 || type == -3;
  // The copy keeps the raw code, not its class: an item with code 8 is copied as a string but
  // stays an 8.
  resbuf* copy = copies ? kyutNewRb(item->restype) : nullptr;
  if (!copy)
    return nullptr;
  switch (type) {
  case RTSTR:
  case -4:
    // The copy gets characters of its own, so either chain can be released without the other.
    kyutNewString(item->resval.rstring, &copy->resval.rstring);
    break;
  case 1004: {
    const short length = item->resval.rbinary.clen;
    copy->resval.rbinary.clen = length;
    // An empty chunk still asks for one byte, since `malloc(0)` may answer null.
    copy->resval.rbinary.buf = static_cast<char*>(std::malloc(length > 0 ? length : 1));
    if (length > 0)
      std::memcpy(copy->resval.rbinary.buf, item->resval.rbinary.buf, length);
    break;
  }
  case -3:
    break;
  default:
    copy->resval = item->resval;
  }
  return copy;
}

resbuf* qorDuplicateResbufRange(const resbuf* first, const resbuf* last)
{
  QorResbufList copy;
  for (const resbuf* item = first; item; item = item->rbnext) {
    // An item without a copy comes back null, which `append` ignores, so it drops out without
    // breaking the chain.
    copy.append(qorDuplicateResbuf(item));
    // Tested after the copy, so `last` is included; a null `last` runs to the end of the chain.
    if (item == last)
      break;
  }
  return copy.release();
}

resbuf* qorDuplicateResbufChain(const resbuf* chain)
{
  return qorDuplicateResbufRange(chain, nullptr);
}

resbuf* qorPointsToResbufChain(const std::vector<KyGePoint3d>& points)
{
  QorResbufList chain;
  for (const KyGePoint3d& point : points) {
    resbuf* item = kyutNewRb(RT3DPOINT);
    // The points made so far are freed with `chain`. An empty vector gives null as well, so null
    // alone doesn't tell a failure.
    if (!item)
      return nullptr;
    item->resval.rpoint[0] = point.x;
    item->resval.rpoint[1] = point.y;
    item->resval.rpoint[2] = point.z;
    chain.append(item);
  }
  return chain.release();
}

std::string& qorBytesToHex(const unsigned char* bytes, int length, std::string& text)
{
  text.clear();
  // Two digits and the terminator: the bytes 10 and 255 become "0AFF".
  char pair[3];
  for (int i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02hX", static_cast<unsigned short>(bytes[i]));
    text += pair;
  }
  return text;
}

namespace {
template <class... Args> std::string printed(const char* format, Args... args)
{
  char buffer[512];
  // Longer results are cut to 511 characters.
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// The answer is used as a format, so each label must hold exactly one `%8lx` for the `long` passed
// with it.
const char* pointerLabel(int code)
{
  if (code >= 330 && code <= 339)
    return "<Soft Pointer: %8lx>";
  if (code >= 340 && code <= 349)
    return "<Hard Pointer: %8lx>";
  if (code >= 350 && code <= 359)
    return "<Soft Ownership: %8lx>";
  if (code >= 360 && code <= 369)
    return "<Hard Ownership: %8lx>";
  return "<Entity Name: %8lx>";
}
} // namespace

void qorFormatResbuf(const resbuf* item, std::string& codeText, std::string& valueText)
{
  codeText = printed("%d", item->restype);
  const kyut_resval& v = item->resval;
  const long firstWord = static_cast<long>(v.rlname[0]);
  switch (qorResbufTypeOfCode(item->restype)) {
  case RTSTR:
    valueText = v.rstring ? printed("\"%s\"", v.rstring) : "(NULL)";
    return;
  case RTREAL:
    valueText = printed("%g", v.rreal);
    return;
  case RTPOINT:
    valueText = printed("(%g, %g)", v.rpoint[0], v.rpoint[1]);
    return;
  case RT3DPOINT:
    valueText = printed("(%g, %g, %g)", v.rpoint[0], v.rpoint[1], v.rpoint[2]);
    return;
  case RTSHORT:
    valueText = printed("%d", v.rint);
    return;
  case RTLONG:
    valueText = printed("%ld", static_cast<long>(v.rlong));
    return;
  case 1004: {
    // Put together as a string because `printed` would cut a long chunk.
    std::string hex;
    qorBytesToHex(reinterpret_cast<const unsigned char*>(v.rbinary.buf), v.rbinary.clen, hex);
    valueText = "Binary Chunk: \"" + hex + "\"";
    return;
  }
  case RTENAME:
  case -1:
    // The label goes by the raw code, since the class has merged the pointer kinds: 330 is a soft
    // pointer, 360 a hard ownership.
    valueText = printed(pointerLabel(item->restype), firstWord);
    return;
  case RTPICKS:
    valueText = printed("<Selection Set: %8lx>", firstWord);
    return;
  case 5016:
    valueText = "List Begin";
    return;
  case 5017:
    valueText = "List End";
    return;
  case 5019:
    valueText = "NIL";
    return;
  case 5021:
    valueText = "T";
    return;
  case -2:
    valueText = printed("<Entity Name Reference: %8lx>", firstWord);
    return;
  case -3:
    valueText = "Start of Xdata";
    return;
  case -4:
    valueText = printed("Conditional Operator: \"%s\"", v.rstring ? v.rstring : "");
    return;
  case -5:
    valueText = "Persistent Reactors";
    return;
  default:
    valueText = "Unknown Type";
  }
}

void qorDumpResbufChain(const resbuf* chain)
{
  std::string code, value;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    qorFormatResbuf(item, code, value);
    // The texts go in as arguments, so a percent sign in a value prints as it is.
    kyutPrintf("\n(%s . %s)", code.c_str(), value.c_str());
  }
}
