// QorUiCellStairStringerType.cpp - the stringer type and anchor cells.
#include "QorUiCellStairStringerType.h"

#include "EdifexApp.h"
#include "QorUiArchive.h"
#include "QorUiDlgStairStringerType.h"

namespace {

// The stair style's components page names its stringers with the same texts.
constexpr QorStairCodeLook kStringerTypeLooks[] = {
    {1, 6549, 1}, {2, 6511, 0}, {3, 6563, 1}, {4, 6545, 0}};
// Each row is code, text number, frame. Codes start at 1 and frames at 0, so a code can't serve as
// its own frame number.
constexpr QorStairCodeLook kAnchorLooks[] = {
    {1, 6474, 0}, {2, 6475, 1}, {3, 6495, 2}, {4, 6505, 3}};
constexpr unsigned kStringerTypeCaption = 6591, kAnchorCaption = 6572;

// Runs the picker modally, preset with the value. Any result but IDOK leaves the value as it was,
// and the caller gets the result either way.
template <class Picker> int stairCodePick(int& value)
{
  Picker picker(nullptr);
  picker.setValue(value);
  const int result = static_cast<int>(picker.DoModal());
  if (result == IDOK)
    value = picker.value();
  return result;
}

} // namespace

// The pointer leads into the kind's constant table, so it stays valid; null means the code has no
// row there.
const QorStairCodeLook* QorUiCellStairCode::look() const
{
  for (const QorStairCodeLook& each : looks())
    if (each.value == mValue)
      return &each;
  return nullptr;
}

// An unknown code falls back to frame 0, so it draws the first picture with an empty text beside
// it.
int QorUiCellStairCode::frame() const
{
  const QorStairCodeLook* found = look();
  return found ? found->frame : 0;
}

std::string QorUiCellStairCode::valueText() const
{
  const QorStairCodeLook* found = look();
  return found ? qorEdifexText(found->text) : std::string();
}

// The picker works on a local copy, and the cell changes through setValue() only after IDOK.
int QorUiCellStairCode::edit(HWND, const RECT&)
{
  int chosen = value();
  const int result = pick(chosen);
  if (result == IDOK)
    setValue(chosen);
  return result;
}

void QorUiCellStairCode::draw(HDC dc, const RECT& rect)
{
  QorDCBase<CDC> wrapped(dc);
  RECT area = rect;
  const Strip s = strip();
  // Frames are stacked downwards in the strip: anchor code 3 has frame 2, and with a step of 15
  // its picture starts at 30.
  drawBitmap(wrapped, area, qorEdifexAppName().c_str(), s.bitmap, 0, frame() * s.step, s.width);
  drawText(wrapped, area, valueText());
}

void QorUiCellStairCode::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveInt(mValue);
}

// The runtime class names QorUiCellBase as its parent because QorUiCellStairCode declares no
// runtime class of its own.
IMPLEMENT_DYNAMIC(QorUiCellStairStringerType, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellStairStringerType, QorUiCellBase)

QorUiCellStairStringerType::QorUiCellStairStringerType(const QorUiCellStairStringerType& source)
    : QorUiCellStairStringerType()
{
  // The shared base deletes its copy constructor, so the cell is first built as a default one with
  // code 1 and then filled by copyFrom.
  copyFrom(&source, true);
}

std::string QorUiCellStairStringerType::kindName() const
{
  return qorEdifexText(kStringerTypeCaption);
}

std::unique_ptr<QorUiCellBase> QorUiCellStairStringerType::clone() const
{
  return std::make_unique<QorUiCellStairStringerType>(*this);
}

std::span<const QorStairCodeLook> QorUiCellStairStringerType::looks() const
{
  return kStringerTypeLooks;
}

int QorUiCellStairStringerType::pick(int& value) const
{
  return stairCodePick<QorUiDlgStairStringerType>(value);
}

IMPLEMENT_DYNAMIC(QorUiCellStairStringerAnchorType, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellStairStringerAnchorType, QorUiCellBase)

QorUiCellStairStringerAnchorType::QorUiCellStairStringerAnchorType(
    const QorUiCellStairStringerAnchorType& source)
    : QorUiCellStairStringerAnchorType()
{
  copyFrom(&source, true);
}

std::string QorUiCellStairStringerAnchorType::kindName() const
{
  return qorEdifexText(kAnchorCaption);
}

std::unique_ptr<QorUiCellBase> QorUiCellStairStringerAnchorType::clone() const
{
  return std::make_unique<QorUiCellStairStringerAnchorType>(*this);
}

std::span<const QorStairCodeLook> QorUiCellStairStringerAnchorType::looks() const
{
  return kAnchorLooks;
}

// Differs from the stringer type's pick only in the dialog class, which must offer setValue(),
// DoModal() and value() for the template.
int QorUiCellStairStringerAnchorType::pick(int& value) const
{
  return stairCodePick<QorUiDlgStairStringerAnchorType>(value);
}
