// QorStyleDropData.cpp - the dragged styles, their archive form and where
// they may be dropped.
#include "QorStyleDropData.h"

#include <algorithm>
#include <exception>

#include "KyAfxArchive.h"
#include "KyApDocManager.h"
#include "KyRxHost.h"
#include "KyWinUser.h"
#include "QorStyleRegister.h"

IMPLEMENT_SERIAL(QorStyleDropDataItem, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(QorStyleDropData, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

std::uint64_t styleDropAddress(const void* object)
{
  return reinterpret_cast<std::uintptr_t>(object);
}

} // namespace

// The module instance is this process's until loading overwrites it; both addresses start at zero.
QorStyleDropDataItem::QorStyleDropDataItem()
    : mModuleInstance(QorStyleDropData::currentModuleInstance())
{
}

QorStyleDropDataItem::QorStyleDropDataItem(const char* caption, KyDbDatabase* database,
                                           const QorStyleRegisterData* styleKind, const char* name)
    : mCaption(caption ? caption : ""), mDatabase(styleDropAddress(database)),
      mStyleKind(styleDropAddress(styleKind)), mName(name ? name : ""),
      mModuleInstance(QorStyleDropData::currentModuleInstance())
{
}

// The stored number is never followed as a pointer, since it may come from another process or name
// a closed drawing. It is compared with the open documents' databases, and the pointer returned is
// the document's own.
KyDbDatabase* QorStyleDropDataItem::openDatabase() const
{
  if (mDatabase == 0)
    return nullptr;
  for (KyApDocument* document : kyDocManagerPtr()->documents())
    if (styleDropAddress(document->database()) == mDatabase)
      return document->database();
  return nullptr;
}

// As with the drawing, the kind is found by comparing addresses, and the register's own pointer is
// returned. Zero means no kind and matches nothing.
const QorStyleRegisterData* QorStyleDropDataItem::registeredStyleKind() const
{
  const QorStyleRegister& kinds = qorStyleRegister();
  for (std::size_t i = 0; i < kinds.registrationCount(); ++i) {
    const QorStyleRegisterData* kind = nullptr;
    if (kinds.getRegistration(i, kind) && styleDropAddress(kind) == mStyleKind && mStyleKind != 0)
      return kind;
  }
  return nullptr;
}

void QorStyleDropDataItem::Serialize(CArchive& ar)
{
  if (ar.IsLoading()) {
    // The order must stay the same as in storeTo(), because the fields carry no tags in the
    // archive.
    ar >> mCaption >> mDatabase >> mStyleKind >> mName >> mModuleInstance;
    return;
  }
  storeTo(ar);
}

void QorStyleDropDataItem::storeTo(CArchive& ar) const
{
  ar << mCaption << mDatabase << mStyleKind << mName << mModuleInstance;
}

// A null or dead window is recorded as zero.
QorStyleDropData::QorStyleDropData(HWND sourceWindow)
    : mSourceWindow(sourceWindow && ::IsWindow(sourceWindow) ? styleDropAddress(sourceWindow) : 0)
{
}

CLIPFORMAT QorStyleDropData::clipboardFormat()
{
  // The static keeps the registered format, so registration happens once per process.
  static const CLIPFORMAT format =
      static_cast<CLIPFORMAT>(RegisterClipboardFormat("QorClipStyleData"));
  return format;
}

std::uint64_t QorStyleDropData::currentModuleInstance()
{
  // The module that holds these classes: an item made in another process, or
  // with the module loaded elsewhere, carries another value.
  return styleDropAddress(kyModuleHandleOf(&QorStyleDropData::classQorStyleDropData));
}

std::size_t QorStyleDropData::addItem(const QorStyleDropDataItem& item)
{
  mItems.push_back(item);
  return mItems.size() - 1;
}

bool QorStyleDropData::getItem(std::size_t index, QorStyleDropDataItem& item) const
{
  if (index >= mItems.size())
    return false;
  item = mItems[index];
  return true;
}

bool QorStyleDropData::canDropOn(const QorStyleDropDataItem& target) const
{
  // Refusing an empty drag here is also what makes front() and begin() + 1 valid below.
  if (target.database() == 0 || mItems.empty())
    return false;
  const QorStyleDropDataItem& first = mItems.front();
  const std::uint64_t here = currentModuleInstance();
  // The first item is the yardstick, so only the later ones are compared with it; its own module
  // instance is checked separately afterwards. One item from another process refuses the whole
  // drag.
  const bool mixed = std::any_of(mItems.begin() + 1, mItems.end(), [&](const auto& item) {
    return item.database() != first.database() || item.styleKind() != first.styleKind() ||
           item.moduleInstance() != here;
  });
  if (mixed || first.moduleInstance() != here)
    return false;
  // Items without a kind may not go back into the drawing they came from, but may go into another
  // one, or anywhere if they name no drawing.
  if (first.styleKind() == 0)
    return first.database() == 0 || first.database() != target.database();
  // Items that name no drawing, or a single item without a style name, are accepted whatever the
  // target's kind.
  if (first.database() == 0 || (mItems.size() == 1 && first.name().empty()))
    return true;
  // Take named styles of kind 7 from drawing 1. On drawing 1 a target of kind 7 is accepted, while
  // kind 0 or 9 is refused. On drawing 2 kinds 0 and 7 are accepted and 9 is refused.
  if (first.database() == target.database())
    return target.styleKind() == first.styleKind();
  return target.styleKind() == 0 || target.styleKind() == first.styleKind();
}

void QorStyleDropData::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    storeTo(ar);
    return;
  }
  // Loading replaces the items; without this, a second load would append to the first.
  mItems.clear();
  DWORD count = 0;
  ar >> mSourceWindow >> count;
  // Each item is read before the next is made: a count larger than the
  // block ends at the block's end, without room taken for it beforehand.
  for (DWORD i = 0; i < count; ++i) {
    QorStyleDropDataItem item;
    item.Serialize(ar);
    mItems.push_back(std::move(item));
  }
}

void QorStyleDropData::storeTo(CArchive& ar) const
{
  // The count is written as a DWORD because Serialize() reads it back as one; size_t can have
  // another width.
  ar << mSourceWindow << static_cast<DWORD>(mItems.size());
  for (const QorStyleDropDataItem& item : mItems)
    item.storeTo(ar);
}

std::vector<BYTE> QorStyleDropData::toBlock(const std::string& leadingText) const
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << leadingText;
  storeTo(ar);
  return file.Bytes();
}

bool QorStyleDropData::fromBlock(const std::vector<BYTE>& block)
{
  try {
    CMemFile file(block.data(), static_cast<UINT>(block.size()));
    CArchive ar(&file, CArchive::load);
    std::string leadingText;
    // The text is read and dropped only to reach the data behind it. toBlock() writes it first in
    // every block, so the two must change together.
    ar >> leadingText;
    Serialize(ar);
    return true;
  } catch (const std::exception&) {
    // A read that throws midway can leave the window and some items filled in, so both are reset
    // and the caller sees no partial drag.
    mItems.clear();
    mSourceWindow = 0;
    return false;
  }
}

CComPtr<IDataObject> QorStyleDropData::toDataObject(const std::string& leadingText) const
{
  auto drag = CComObject<KyWinDataObject>::create();
  // The block is built now, so items added or removed later do not reach a drag already handed
  // out.
  drag->set(clipboardFormat(), toBlock(leadingText));
  return drag.p;
}
