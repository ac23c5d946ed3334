// QorUiCellProps.cpp - the drawing-property cells: switches, colour, layer,
// linetype, lineweight, plot style and hatch pattern.
#include "QorUiCellProps.h"

#include <cstdio>

#include "KyAfxWnd.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyResBuf.h"
#include "KyRxHost.h"
#include "KyUiPickDialogs.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorDispComp.h"
#include "QorEdUtils.h"
#include "QorPanelsApp.h"
#include "QorSymbolTables.h"
#include "QorTextUtils.h"
#include "QorUiArchive.h"
#include "QorUiCellIds.h"
#include "QorUiDlgHatchPat.h"
#include "QorUiDlgLayer.h"
#include "QorUiDlgLtype.h"
#include "QorUiWindowGuards.h"

namespace {

// String ids handed to qorPanelsText(). The false and true texts of a switch aren't always in that
// order: "not hatched" is 23302 and "hatched" 23301, while "no" is 23297 and "yes" 23298. So a
// text is picked by name and never by adding the value to a base id.
enum QorUiCellPropsText : unsigned {
  kKindSwitch = 23353,
  kKindColor = 23354,
  kKindHatchPat = 23357,
  kKindLayer = 23358,
  kKindLineWeight = 23359,
  kKindLinetype = 23361,
  kKindPlotStyle = 23363,
  kNo = 23297,
  kYes = 23298,
  kOff = 23299,
  kOn = 23300,
  kHatched = 23301,
  kNotHatched = 23302,
  kAlong = 23303,
  kAcross = 23304,
  kSolidFill = 23305,
  kDoubleHatch = 23306,
  kSingleHatch = 23307,
};
// Bitmaps in the module's own library, the one qorPanelsAppName() names. The first four are whole
// pictures for one state of a switch; kBitmapPatterns is a strip from which draw() cuts a band.
enum QorUiCellPropsBitmap : UINT {
  kBitmapNotHatched = 22706,
  kBitmapHatched = 22707,
  kBitmapAlong = 22708,
  kBitmapAcross = 22709,
  kBitmapPatterns = 22714,
};
// Indexes into QorCommonImages, not resource ids of this module; they go through drawSharedIcon().
enum QorUiCellPropsIcon : int {
  kIconChecked = 11,
  kIconUnchecked = 12,
  kIconDimmed = 14,
  kIconVisible = 51,
  kIconHidden = 52,
};
constexpr int kSharedIconSize = 16;
/// The width of one pattern's picture in the pattern strip.
constexpr int kPatternBand = 20;
/// Index 7 stands for by layer when there is no layer to ask.
constexpr std::uint16_t kByLayerStandIn = 7;
/// The palette colour: from 1 to 255; 0 and 256 draw white.
COLORREF paletteColor(std::uint16_t index)
{
  // The looked-up value has red in bits 16 to 23 and blue in the lowest byte, while a COLORREF has
  // them the other way round, so the bytes are taken apart and reordered. 0xFF8000 gives red 255,
  // green 128, blue 0, which is the COLORREF 0x0080FF.
  const std::uint32_t rgb = KyCmEntityColor::lookUpRGB(index);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

/// The layer's colour, when the cell names a layer that opens.
bool layerColor(const QorUiCellLayer* layer, KyCmColor& color)
{
  // A colour cell without a linked layer cell, or one linked to a cell with a null id, ends here,
  // before any record is opened.
  if (!layer || layer->objectId().isNull())
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> record(layer->objectId(), KyDbOpenMode::eForRead);
  if (record.status() != Kymo::eOk)
    return false;
  // The output is written only once the record is open. QorUiCellColor::edit() relies on this: it
  // fills in a default colour first and ignores the result.
  color = record->color();
  return true;
}

} // namespace

// ---- switches

IMPLEMENT_DYNAMIC(QorUiCellBoolBase, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellBoolBase, QorUiCellBase)

QorUiCellBoolBase::QorUiCellBoolBase(const QorUiCellBoolBase& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellBoolBase::kindName() const
{
  return qorPanelsText(kKindSwitch);
}

// Takes the false text first. It asks the virtual value(), so a subclass that overrides value()
// gets matching text without overriding this.
std::string QorUiCellBoolBase::switchText(unsigned whenFalse, unsigned whenTrue) const
{
  return qorPanelsText(value() ? whenTrue : whenFalse);
}

std::string QorUiCellBoolBase::valueText() const
{
  return switchText(kNo, kYes);
}

// Needs no dialog, so the window and rectangle go unused. The toggle goes through the virtual
// value() and setValue(), so an override of either takes part in it.
int QorUiCellBoolBase::edit(HWND, const RECT&)
{
  setValue(!value());
  return kTaken;
}

void QorUiCellBoolBase::imageForValue(bool, std::string& library, UINT& bitmapId) const
{
  // Both outputs are written even when there is no picture, so the caller never reads what they
  // held before.
  library.clear();
  bitmapId = 0;
}

void QorUiCellBoolBase::draw(HDC dc, const RECT& rect)
{
  QorDCBase<CDC> wrapped(dc);
  RECT area = rect;
  RECT band;
  // Picture and band come from two virtual calls, so a subclass can change one without the other.
  // Only the left, top and right of the band are passed on; its bottom isn't used.
  imageRect(band);
  std::string library;
  UINT bitmap = 0;
  imageForValue(value(), library, bitmap);
  drawBitmap(wrapped, area, library.c_str(), bitmap, band.left, band.top, band.right);
  // Drawn after the bitmap and into the same area variable, which both calls are given; the
  // caller's rectangle is const and stays as it was.
  drawText(wrapped, area, valueText());
}

void QorUiCellBoolBase::drawSharedIcon(HDC dc, const RECT& rect, int icon)
{
  QorDCBase<CDC> wrapped(dc);
  // Without a device context there is nothing to draw on, so the icon isn't even fetched.
  if (!wrapped.m_hDC)
    return;
  RECT area = rect;
  const QorCommonImages images;
  drawIcon(wrapped, area, images.getIconHandle(icon), kSharedIconSize, kSharedIconSize);
}

void QorUiCellBoolBase::archiveOwnFields(QorUiArchive& ar)
{
  // The same call stores and reads, as the field is passed itself. A number read back isn't
  // reduced to 0 or 1; value() tests for nonzero, so a 5 would count as true.
  ar.archiveLong(mValue);
}

// Each concrete subclass has to override this with its own type. One that didn't would be cloned
// as a plain QorUiCellBoolBase, losing its drawing and texts.
std::unique_ptr<QorUiCellBase> QorUiCellBoolBase::clone() const
{
  return std::make_unique<QorUiCellBoolBase>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellCheckmark, QorUiCellBoolBase)
QOR_UI_CELL_ARCHIVE(QorUiCellCheckmark, QorUiCellBoolBase)

QorUiCellCheckmark::QorUiCellCheckmark(const QorUiCellCheckmark& source) : QorUiCellBoolBase()
{
  // The base part is built by its default constructor and filled from here. Inside this body
  // virtual calls on the new object reach this class's overrides, whereas in the base's
  // constructor they would still stop at the base's.
  copyFrom(&source, true);
}

std::string QorUiCellCheckmark::valueText() const
{
  return switchText(kOff, kOn);
}

// Virtual so that a subclass can change the mark alone; draw() asks for it on each drawing and
// keeps nothing.
int QorUiCellCheckmark::markIcon() const
{
  return value() ? kIconChecked : kIconUnchecked;
}

void QorUiCellCheckmark::draw(HDC dc, const RECT& rect)
{
  drawSharedIcon(dc, rect, markIcon());
}

std::unique_ptr<QorUiCellBase> QorUiCellCheckmark::clone() const
{
  return std::make_unique<QorUiCellCheckmark>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellCheckmarkGeneric, QorUiCellCheckmark)
QOR_UI_CELL_ARCHIVE(QorUiCellCheckmarkGeneric, QorUiCellCheckmark)

QorUiCellCheckmarkGeneric::QorUiCellCheckmarkGeneric(const QorUiCellCheckmarkGeneric& source)
    : QorUiCellCheckmark()
{
  copyFrom(&source, true);
}

int QorUiCellCheckmarkGeneric::markIcon() const
{
  // Being disabled wins over the value: a checked cell shows the dimmed mark too, and its checked
  // mark returns once it is enabled, as the value isn't touched.
  return isDisabled() ? kIconDimmed : QorUiCellCheckmark::markIcon();
}

std::unique_ptr<QorUiCellBase> QorUiCellCheckmarkGeneric::clone() const
{
  return std::make_unique<QorUiCellCheckmarkGeneric>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellByMaterial, QorUiCellBoolBase)
QOR_UI_CELL_ARCHIVE(QorUiCellByMaterial, QorUiCellBoolBase)

QorUiCellByMaterial::QorUiCellByMaterial(const QorUiCellByMaterial& source) : QorUiCellBoolBase()
{
  copyFrom(&source, true);
}

void QorUiCellByMaterial::draw(HDC dc, const RECT& rect)
{
  // Availability is tested before the value, so a cell that is on still shows dimmed without a
  // material. The value itself is kept for when a material is available.
  drawSharedIcon(dc, rect,
                 !isMaterialAvailable() ? kIconDimmed
                 : value()              ? kIconChecked
                                        : kIconUnchecked);
}

void QorUiCellByMaterial::archiveOwnFields(QorUiArchive& ar)
{
  // Only the field this class adds. The switch's value is private to QorUiCellBoolBase and is
  // archived by that class's version of this method.
  ar.archiveLong(mMaterialAvailable);
}

std::unique_ptr<QorUiCellBase> QorUiCellByMaterial::clone() const
{
  return std::make_unique<QorUiCellByMaterial>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellHatchOn, QorUiCellBoolBase)
QOR_UI_CELL_ARCHIVE(QorUiCellHatchOn, QorUiCellBoolBase)

QorUiCellHatchOn::QorUiCellHatchOn(const QorUiCellHatchOn& source) : QorUiCellBoolBase()
{
  copyFrom(&source, true);
}

std::string QorUiCellHatchOn::valueText() const
{
  return switchText(kNotHatched, kHatched);
}

void QorUiCellHatchOn::imageForValue(bool value, std::string& library, UINT& bitmapId) const
{
  // The picture depends on the argument and not on the cell's own value, so either state's picture
  // can be asked for.
  library = qorPanelsAppName();
  bitmapId = value ? kBitmapHatched : kBitmapNotHatched;
}

std::unique_ptr<QorUiCellBase> QorUiCellHatchOn::clone() const
{
  return std::make_unique<QorUiCellHatchOn>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellHatchOrientation, QorUiCellBoolBase)
QOR_UI_CELL_ARCHIVE(QorUiCellHatchOrientation, QorUiCellBoolBase)

QorUiCellHatchOrientation::QorUiCellHatchOrientation(const QorUiCellHatchOrientation& source)
    : QorUiCellBoolBase()
{
  copyFrom(&source, true);
}

std::string QorUiCellHatchOrientation::valueText() const
{
  return switchText(kAlong, kAcross);
}

void QorUiCellHatchOrientation::imageForValue(bool value, std::string& library,
                                              UINT& bitmapId) const
{
  library = qorPanelsAppName();
  // True means across, in step with valueText(), which passes the along text as the false one.
  // Change both together or the picture and the text will disagree.
  bitmapId = value ? kBitmapAcross : kBitmapAlong;
}

std::unique_ptr<QorUiCellBase> QorUiCellHatchOrientation::clone() const
{
  return std::make_unique<QorUiCellHatchOrientation>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellVisibility, QorUiCellBoolBase)

QorUiCellVisibility::QorUiCellVisibility(const QorUiCellVisibility& source) : QorUiCellBoolBase()
{
  // Without names: an untitled copy takes a titled source's flags and value only when it matches.
  copyFrom(&source, false);
}

void QorUiCellVisibility::draw(HDC dc, const RECT& rect)
{
  // Asks the virtual isVisible() and draws the icon alone; the yes or no text inherited from
  // QorUiCellBoolBase doesn't appear in the cell.
  drawSharedIcon(dc, rect, isVisible() ? kIconVisible : kIconHidden);
}

std::unique_ptr<QorUiCellBase> QorUiCellVisibility::clone() const
{
  return std::make_unique<QorUiCellVisibility>(*this);
}

// ---- colour

IMPLEMENT_DYNAMIC(QorUiCellColor, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellColor, QorUiCellBase)

QorUiCellColor::QorUiCellColor()
{
  // A new cell starts by block and not with no colour, because edit() refuses to open the dialog
  // for a colour of method none.
  mColor.setColorMethod(KyCm::kByBlock);
}

QorUiCellColor::QorUiCellColor(const QorUiCellColor& source) : QorUiCellColor()
{
  // The default constructor has run first, so the colour is by block and the layer cell null
  // before anything is copied.
  copyFrom(&source, true);
}

std::string QorUiCellColor::kindName() const
{
  return qorPanelsText(kKindColor);
}

void QorUiCellColor::setColor(const KyCmColor& color)
{
  // The names belong to the colour they were set with. valueText() prefers a name to the colour,
  // so a name left behind would label the new colour wrongly. To set a named colour, call
  // setColor() first and setColorName() after it.
  mColor = color;
  mColorName.clear();
  mBookName.clear();
}

void QorUiCellColor::setColorName(const std::string& name, const std::string& book)
{
  mColorName = name;
  mBookName = book;
}

std::string QorUiCellColor::valueText() const
{
  // A name wins over the colour's own value. Name "N" in book "B" reads "B$N"; without a book it
  // is just "N".
  if (!mColorName.empty())
    return mBookName.empty() ? mColorName : mBookName + "$" + mColorName;
  std::string text;
  switch (mColor.colorMethod()) {
  case KyCm::kByColor: {
    char rgb[32];
    // The longest text for byte components, "255,255,255", takes 11 characters and the terminator,
    // well within the 32.
    std::snprintf(rgb, sizeof rgb, "%u,%u,%u", mColor.red(), mColor.green(), mColor.blue());
    return rgb;
  }
  // No colour reads as by block, the same substitution shownColor() makes for the square, so text
  // and square agree.
  case KyCm::kNone:
  case KyCm::kByBlock:
    return qorGetColorName(KyCm::kIndexByBlock, text, true);
  case KyCm::kByLayer:
    return qorGetColorName(KyCm::kIndexByLayer, text, true);
  default:
    return qorGetColorName(mColor.colorIndex(), text, true);
  }
}

KyCmColor QorUiCellColor::shownColor() const
{
  // Works on a copy, since what is shown must not change the stored colour. A by-layer colour
  // whose layer is missing or can't be opened is returned still by layer.
  KyCmColor shown = mColor;
  if (shown.isNone())
    shown.setColorMethod(KyCm::kByBlock);
  KyCmColor ofLayer;
  if (shown.isByLayer() && layerColor(mLayerCell, ofLayer))
    return ofLayer;
  return shown;
}

void QorUiCellColor::draw(HDC dc, const RECT& rect)
{
  QorDCBase<CDC> wrapped(dc);
  // The square is as wide as the cell is high. A cell narrower than that draws nothing at all,
  // neither square nor text.
  const int side = rect.bottom - rect.top;
  if (rect.right - rect.left < side)
    return;
  RECT square = {rect.left, rect.top, rect.left + side, rect.top + side};
  // Two pixels are taken off each side: a cell 20 high leaves a square of 16 by 16, from 2 to 18
  // past the left edge.
  InflateRect(&square, -2, -2);
  const KyCmColor shown = shownColor();
  // Palette colours through the host's palette, true colours as they are;
  // by layer and by block without a layer show white, as the palette has them.
  const COLORREF fill = shown.isByColor() ? RGB(shown.red(), shown.green(), shown.blue())
                                          : paletteColor(shown.colorIndex());
  // GetNearestColor gives the closest colour the device can show, so the brush is a plain colour
  // on devices with few colours.
  HBRUSH inside = CreateSolidBrush(GetNearestColor(dc, fill));
  FillRect(dc, &square, inside);
  DeleteObject(inside);
  // The border takes the context's text colour, so it follows whatever the caller set for the
  // text.
  HBRUSH edge = CreateSolidBrush(GetTextColor(dc));
  FrameRect(dc, &square, edge);
  DeleteObject(edge);
  RECT text = rect;
  // Side less 4 is the shrunken square's width, and 5 covers its 2 pixel margin and a 3 pixel gap.
  // At a height of 20 the text starts 21 past the left edge and the square ends at 18.
  text.left += (side - 4) + 5;
  drawText(wrapped, text, valueText());
}

int QorUiCellColor::edit(HWND, const RECT&)
{
  if (mColor.isNone())
    return kUnchanged;
  KyCmColor byLayer;
  // Set before asking the layer, as layerColor() leaves its argument alone when it fails; the
  // dialog then gets index 7 as the by-layer colour.
  byLayer.setColorIndex(kByLayerStandIn);
  layerColor(mLayerCell, byLayer);
  // The dialog works on a copy, so cancelling leaves the cell's colour and names as they were.
  KyCmColor chosen = mColor;
  QorKymoModalSafety modal;
  if (!kyedSetColorDialogTrueColor(chosen, true, byLayer, 7))
    return kUnchanged;
  // Goes through the virtual setColor(), which also drops the old colour's names.
  setColor(chosen);
  return kTaken;
}

void QorUiCellColor::archiveOwnFields(QorUiArchive& ar)
{
  // The packed colour is unsigned but the archive takes a signed number. The cast keeps all 32
  // bits, and the cast back on reading restores them.
  auto packed = static_cast<std::int32_t>(mColor.entityColor().value());
  std::int32_t named = mColorName.empty() ? 0 : 1;
  std::string name = mColorName, book = mBookName;
  // All four fields go through the archive in each case, the names even when there are none.
  // Reading therefore takes the same number of fields whatever the colour, and has passed them all
  // before a refused colour returns early.
  ar.archiveInt(packed);
  ar.archiveLong(named);
  ar.archiveString(name);
  ar.archiveString(book);
  if (ar.isStoring())
    return;
  KyCmColor read;
  if (read.setEntityColor(KyCmEntityColor(static_cast<std::uint32_t>(packed))) != Kymo::eOk)
    return; // a value of no known method leaves the colour as it was
  mColor = read;
  // The flag decides, not the strings: with a flag of 0 any strings read are dropped and the cell
  // has no name.
  mColorName = named ? name : std::string();
  mBookName = named ? book : std::string();
}

std::unique_ptr<QorUiCellBase> QorUiCellColor::clone() const
{
  return std::make_unique<QorUiCellColor>(*this);
}

// ---- layer and linetype

bool QorUiCellRecord::setValueFromText(const std::string& text)
{
  // The name is taken before the lookup and whatever its outcome, so the cell shows exactly the
  // text given.
  mName = text;
  KyDbObjectId found;
  // A name the drawing lacks stays as the text, with the previous id.
  if (qorGetSymbolTableRecordId(recordClass(), text, found) == Kymo::eOk)
    mId = found;
  // True says that the text was taken, not that a record of that name was found.
  return true;
}

void QorUiCellRecord::setObjectId(KyDbObjectId id)
{
  // Here the id leads and the name follows from it, the reverse of setValueFromText(). When the
  // name can't be had it is cleared, so the former record's name doesn't stay beside the new id.
  mId = id;
  if (qorGetSymbolRecordName(id, mName) != Kymo::eOk)
    mName.clear();
}

void QorUiCellRecord::archiveOwnFields(QorUiArchive& ar)
{
  // Name and id are archived separately and neither is looked up from the other on reading. The
  // order must stay the same for storing and reading.
  ar.archiveString(mName);
  qorArchiveObjectId(ar, mId);
}

IMPLEMENT_DYNAMIC(QorUiCellLayer, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellLayer, QorUiCellBase)

QorUiCellLayer::QorUiCellLayer(const QorUiCellLayer& source) : QorUiCellRecord()
{
  copyFrom(&source, true);
}

std::string QorUiCellLayer::kindName() const
{
  return qorPanelsText(kKindLayer);
}

// Tells the shared setValueFromText() which symbol table to search. Layers and linetypes can have
// the same names, so the wrong class could find a record of the wrong kind.
const KyRxClass* QorUiCellLayer::recordClass() const
{
  return KyDbLayerTableRecord::desc();
}

int QorUiCellLayer::edit(HWND, const RECT&)
{
  QorUiDlgLayer dialog(nullptr, false);
  dialog.selectByName(valueText());
  const int result = static_cast<int>(dialog.DoModal());
  // The dialog gives back a name, and setValueFromText() finds the id for it. Any result but IDOK
  // leaves name and id alone.
  if (result == IDOK)
    setValueFromText(dialog.getSelectedName());
  return result;
}

std::unique_ptr<QorUiCellBase> QorUiCellLayer::clone() const
{
  return std::make_unique<QorUiCellLayer>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellLinetype, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellLinetype, QorUiCellBase)

QorUiCellLinetype::QorUiCellLinetype(const QorUiCellLinetype& source) : QorUiCellRecord()
{
  copyFrom(&source, true);
}

std::string QorUiCellLinetype::kindName() const
{
  return qorPanelsText(kKindLinetype);
}

const KyRxClass* QorUiCellLinetype::recordClass() const
{
  return KyDbLinetypeTableRecord::desc();
}

int QorUiCellLinetype::edit(HWND, const RECT&)
{
  QorUiDlgLtype dialog(nullptr, 0, nullptr);
  dialog.setSelectedName(valueText());
  const int result = static_cast<int>(dialog.DoModal());
  if (result == IDOK)
    setValueFromText(dialog.getSelectedName());
  // The dialog's own result is passed on, not kTaken or kUnchanged as in the cells that use the
  // host's dialogs.
  return result;
}

std::unique_ptr<QorUiCellBase> QorUiCellLinetype::clone() const
{
  return std::make_unique<QorUiCellLinetype>(*this);
}

// ---- lineweight and plot style

IMPLEMENT_DYNAMIC(QorUiCellLineWeight, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellLineWeight, QorUiCellBase)

QorUiCellLineWeight::QorUiCellLineWeight(const QorUiCellLineWeight& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellLineWeight::kindName() const
{
  return qorPanelsText(kKindLineWeight);
}

std::string QorUiCellLineWeight::valueText() const
{
  // Shown as the command line shows lineweights, in the drawing's LWUNITS.
  std::string text;
  return qorLineweightText(mWeight, text);
}

int QorUiCellLineWeight::edit(HWND, const RECT&)
{
  // Only a starting value for the output; it is read only after the dialog has been accepted.
  KyDb::LineWeight chosen = KyDb::kLnWtByBlock;
  QorKymoModalSafety modal;
  if (!kyedLineWeightDialog(static_cast<KyDb::LineWeight>(mWeight), true, chosen))
    return kUnchanged;
  setValue(chosen);
  return kTaken;
}

void QorUiCellLineWeight::archiveOwnFields(QorUiArchive& ar)
{
  // The weight travels as its plain number and is taken as read, with no check that it is one the
  // host knows.
  ar.archiveInt(mWeight);
}

std::unique_ptr<QorUiCellBase> QorUiCellLineWeight::clone() const
{
  return std::make_unique<QorUiCellLineWeight>(*this);
}

IMPLEMENT_DYNAMIC(QorUiCellPlotStyle, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellPlotStyle, QorUiCellBase)

QorUiCellPlotStyle::QorUiCellPlotStyle(const QorUiCellPlotStyle& source) : QorUiCellBase(source)
{
  copyFrom(&source, true);
}

std::string QorUiCellPlotStyle::kindName() const
{
  return qorPanelsText(kKindPlotStyle);
}

std::string QorUiCellPlotStyle::valueText() const
{
  std::string text;
  return qorGetPlotStyleNameText(static_cast<KyDb::PlotStyleNameType>(mType), mId, text);
}

int QorUiCellPlotStyle::plotStyle(KyDbObjectId& id) const
{
  // The output is written for every type, so the caller's old id never survives. An id stored
  // beside another type is hidden here and comes back as null.
  id = mType == KyDb::kPlotStyleNameById ? mId : KyDbObjectId();
  return mType;
}

Kymo::ErrorStatus QorUiCellPlotStyle::setPlotStyle(int type, KyDbObjectId id)
{
  // Tested before either field is written, so a refused call leaves the old type and id together.
  // Other types are accepted with any id, null included.
  if (type == KyDb::kPlotStyleNameById && id.isNull())
    return Kymo::eNullObjectId;
  mType = type;
  mId = id;
  return Kymo::eOk;
}

int QorUiCellPlotStyle::edit(HWND, const RECT&)
{
  // Kept in a variable so that the text handed to the dialog stays valid while the dialog is open.
  const std::string present = valueText();
  char* chosen = nullptr;
  {
    // The inner block ends the guard as soon as the dialog has closed, before the chosen name is
    // resolved.
    QorKymoModalSafety modal;
    if (!kyedPlotstyleDialog(present.c_str(), true, chosen))
      return kUnchanged;
  }
  KyDb::PlotStyleNameType type = KyDb::kPlotStyleNameByBlock;
  KyDbObjectId id;
  const Kymo::ErrorStatus es = qorGetPlotStyleNameType(chosen, type, id);
  // Freed right after its last use and before the status is tested, so the string is released
  // whether or not the name was resolved.
  kyutDelString(chosen);
  // A name that can't be resolved (colour-dependent plot styles) changes nothing.
  if (es != Kymo::eOk)
    return kUnchanged;
  mType = type;
  mId = id;
  return kTaken;
}

void QorUiCellPlotStyle::archiveOwnFields(QorUiArchive& ar)
{
  ar.archiveInt(mType);
  qorArchiveObjectId(ar, mId);
}

std::unique_ptr<QorUiCellBase> QorUiCellPlotStyle::clone() const
{
  return std::make_unique<QorUiCellPlotStyle>(*this);
}

// ---- hatch pattern

IMPLEMENT_DYNAMIC(QorUiCellHatchPat, QorUiCellBase)
QOR_UI_CELL_ARCHIVE(QorUiCellHatchPat, QorUiCellBase)

QorUiCellHatchPat::QorUiCellHatchPat() : mHatch(std::make_unique<QorDispCompHatch>()) {}

QorUiCellHatchPat::QorUiCellHatchPat(const QorUiCellHatchPat& source) : QorUiCellHatchPat()
{
  // The default constructor has already made a hatch component for this cell. The copy fills that
  // one, so two cells never share a component.
  copyFrom(&source, true);
}

// Defined here because the header only declares QorDispCompHatch, and unique_ptr needs the whole
// type to delete it. Defaulted in the header, it would not compile in files that see only the
// declaration.
QorUiCellHatchPat::~QorUiCellHatchPat() = default;

std::string QorUiCellHatchPat::kindName() const
{
  return qorPanelsText(kKindHatchPat);
}

std::string QorUiCellHatchPat::valueText() const
{
  // Only predefined and custom patterns have a name worth showing; a user-defined one is told
  // apart by single or double. An unknown type gives empty text.
  switch (mHatch->patternType()) {
  case QorDispCompHatch::kUserDefined:
    return qorPanelsText(mHatch->isDouble() ? kDoubleHatch : kSingleHatch);
  case QorDispCompHatch::kPredefined:
  case QorDispCompHatch::kCustom:
    return mHatch->patternName();
  case QorDispCompHatch::kSolidFill:
    return qorPanelsText(kSolidFill);
  default:
    return {};
  }
}

void QorUiCellHatchPat::draw(HDC dc, const RECT& rect)
{
  QorDCBase<CDC> wrapped(dc);
  RECT area = rect;
  // The strip holds four pictures, each 20 wide: single at 0, double at 20, named pattern at 40,
  // solid fill at 60. A predefined pattern thus draws from 40 to 60. An unknown type keeps band 0.
  int band = 0;
  switch (mHatch->patternType()) {
  case QorDispCompHatch::kUserDefined:
    band = mHatch->isDouble() ? kPatternBand : 0;
    break;
  case QorDispCompHatch::kPredefined:
  case QorDispCompHatch::kCustom:
    band = 2 * kPatternBand;
    break;
  case QorDispCompHatch::kSolidFill:
    band = 3 * kPatternBand;
    break;
  default:
    break;
  }
  drawBitmap(wrapped, area, qorPanelsAppName().c_str(), kBitmapPatterns, band, 0,
             band + kPatternBand);
  drawText(wrapped, area, valueText());
}

int QorUiCellHatchPat::edit(HWND parent, const RECT&)
{
  // The window handle is turned into a CWnd only when there is one; otherwise the dialog gets a
  // null parent.
  QorUiDlgHatchPat dialog(parent ? CWnd::FromHandle(parent) : nullptr);
  dialog.setHatch(*mHatch);
  const int result = static_cast<int>(dialog.DoModal());
  if (result == IDOK)
    dialog.getHatch(*mHatch);
  return result;
}

void QorUiCellHatchPat::storeToComponent(QorDispCompHatch& component) const
{
  // Only these three settings are set; whatever else the given component holds stays as it was.
  // loadFromComponent() takes the same three, so a setting added to one belongs in the other.
  component.setPatternType(mHatch->patternType());
  component.setPatternName(mHatch->patternName());
  component.setDouble(mHatch->isDouble());
}

void QorUiCellHatchPat::loadFromComponent(const QorDispCompHatch& component)
{
  mHatch->setPatternType(component.patternType());
  mHatch->setPatternName(component.patternName());
  mHatch->setDouble(component.isDouble());
}

void QorUiCellHatchPat::archiveOwnFields(QorUiArchive& ar)
{
  // The component's settings are reached through methods, so they pass through locals. Storing
  // writes the locals and stops; reading overwrites them and then hands them back to the
  // component.
  std::int32_t type = mHatch->patternType();
  std::string name = mHatch->patternName();
  std::int32_t twice = mHatch->isDouble() ? 1 : 0;
  ar.archiveInt(type);
  ar.archiveString(name);
  ar.archiveLong(twice);
  if (ar.isStoring())
    return;
  // The component refuses a type outside 0 to 3 and keeps its own.
  mHatch->setPatternType(type);
  mHatch->setPatternName(name);
  mHatch->setDouble(twice != 0);
}

std::unique_ptr<QorUiCellBase> QorUiCellHatchPat::clone() const
{
  return std::make_unique<QorUiCellHatchPat>(*this);
}
