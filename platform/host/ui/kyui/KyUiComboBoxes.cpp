// KyUiComboBoxes.cpp - the host's combo boxes.
#include "KyUiComboBoxes.h"

#include <algorithm>
#include <string>

#include "KyUiPickDialogs.h"

namespace {

/// The cargo of the item that opens the pick dialog: no colour's value.
constexpr INT_PTR kSelectColor = -1;

INT_PTR cargoOf(const KyCmColor& color)
{
  return static_cast<INT_PTR>(color.entityColor().value());
}

std::string nameOf(const KyCmColor& color)
{
  static const char* const kStandard[] = {"Red",  "Yellow",  "Green", "Cyan",
                                          "Blue", "Magenta", "White"};
  if (color.isByLayer())
    return "ByLayer";
  if (color.isByBlock())
    return "ByBlock";
  if (color.isByColor())
    return std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue());
  const int index = color.colorIndex();
  return index >= 1 && index <= 7 ? kStandard[index - 1] : "Color " + std::to_string(index);
}

} // namespace

int CKyUiMRUComboBox::AddItem(const char* text, INT_PTR cargo, bool afterRecent)
{
  if (!m_hWnd || !text)
    return -1;
  const int index = afterRecent ? AddString(text) : InsertString(mFixed, text);
  if (index < 0)
    return -1;
  SetItemData(index, static_cast<DWORD_PTR>(cargo));
  if (!afterRecent)
    ++mFixed;
  return index;
}

int CKyUiMRUComboBox::AddItemToMRU(const char* text, INT_PTR cargo)
{
  if (!m_hWnd || !text || !*text)
    return -1;
  for (int i = mFixed; i < mFixed + mRecent; ++i) {
    CString shown;
    GetLBText(i, shown);
    if (std::string(shown) == text) {
      RemoveItemFromMRU(i);
      break;
    }
  }
  const int index = InsertString(mFixed, text);
  if (index < 0)
    return -1;
  SetItemData(index, static_cast<DWORD_PTR>(cargo));
  ++mRecent;
  if (mRecent > mMaxRecent)
    RemoveItemFromMRU(mFixed + mRecent - 1);
  return index;
}

BOOL CKyUiMRUComboBox::RemoveItemFromMRU(int index)
{
  if (!m_hWnd || index < mFixed || index >= mFixed + mRecent)
    return FALSE;
  DeleteString(static_cast<UINT>(index));
  --mRecent;
  return TRUE;
}

int CKyUiMRUComboBox::FindItemByCargo(INT_PTR cargo) const
{
  if (!m_hWnd)
    return -1;
  for (int i = 0; i < GetCount(); ++i)
    if (GetItemCargo(i) == cargo)
      return i;
  return -1;
}

void CKyUiMRUComboBox::SetMaxMRU(int count)
{
  mMaxRecent = std::max(count, 0);
  while (mRecent > mMaxRecent)
    RemoveItemFromMRU(mFixed + mRecent - 1);
}

void CKyUiMRUComboBox::ResetContent()
{
  CNuUiComboBox::ResetContent();
  mFixed = mRecent = 0;
}

void CKyUiTrueColorComboBox::Fill(bool meta)
{
  ResetContent();
  mMeta = meta;
  KyCmColor color;
  if (meta) {
    AddItem(nameOf(color).c_str(), cargoOf(color));
    color.setColorMethod(KyCm::kByBlock);
    AddItem(nameOf(color).c_str(), cargoOf(color));
  }
  for (std::uint16_t index = 1; index <= 7; ++index) {
    color.setColorIndex(index);
    AddItem(nameOf(color).c_str(), cargoOf(color));
  }
  AddItem("Select Color...", kSelectColor, true);
}

int CKyUiTrueColorComboBox::FindItemByColor(const KyCmColor& color) const
{
  return FindItemByCargo(cargoOf(color));
}

int CKyUiTrueColorComboBox::AddColorToMRU(const KyCmColor& color)
{
  return AddItemToMRU(nameOf(color).c_str(), cargoOf(color));
}

KyCmColor CKyUiTrueColorComboBox::GetCurrentItemColor() const
{
  KyCmColor color;
  const int index = m_hWnd ? GetCurSel() : -1;
  if (index >= 0 && GetItemCargo(index) != kSelectColor)
    color.setEntityColor(KyCmEntityColor(static_cast<std::uint32_t>(GetItemCargo(index))));
  return color;
}

int CKyUiTrueColorComboBox::SetCurrentItemColor(const KyCmColor& color)
{
  int index = FindItemByColor(color);
  if (index < 0)
    index = AddColorToMRU(color);
  SetCurSel(index);
  mLastPicked = index;
  return index;
}

BOOL CKyUiTrueColorComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* result)
{
  if (message != WM_COMMAND || HIWORD(wParam) != CBN_SELCHANGE)
    return CKyUiMRUComboBox::OnChildNotify(message, wParam, lParam, result);
  const int index = GetCurSel();
  if (index < 0 || GetItemCargo(index) != kSelectColor) {
    mLastPicked = index;
    return FALSE; // the dialog hears of the colour chosen
  }
  // The pick dialog starts on the colour chosen before; cancelled, that one stays.
  KyCmColor color;
  if (mLastPicked >= 0 && GetItemCargo(mLastPicked) != kSelectColor)
    color.setEntityColor(KyCmEntityColor(static_cast<std::uint32_t>(GetItemCargo(mLastPicked))));
  KyCmColor byLayer;
  byLayer.setColorIndex(7);
  if (!kyedSetColorDialogTrueColor(color, mMeta, byLayer)) {
    SetCurSel(mLastPicked);
    return TRUE; // nothing changed
  }
  SetCurrentItemColor(color);
  return FALSE;
}

const std::vector<std::string>& CKyUiArrowHeadComboBox::StandardNames()
{
  static const std::vector<std::string> names = {"Closed filled",
                                                 "Closed blank",
                                                 "Closed",
                                                 "Dot",
                                                 "Architectural tick",
                                                 "Oblique",
                                                 "Open",
                                                 "Origin indicator",
                                                 "Origin indicator 2",
                                                 "Right angle",
                                                 "Open 30",
                                                 "Dot small",
                                                 "Dot blank",
                                                 "Dot small blank",
                                                 "Box",
                                                 "Box filled",
                                                 "Datum triangle",
                                                 "Datum triangle filled",
                                                 "Integral",
                                                 "None"};
  return names;
}

void CKyUiArrowHeadComboBox::SetUseOrigin2(BOOL use)
{
  mOrigin2 = use;
  if (m_hWnd)
    Fill();
}

void CKyUiArrowHeadComboBox::Fill()
{
  ResetContent();
  const auto& names = StandardNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (mOrigin2 || names[i] != "Origin indicator 2")
      AddItem(names[i].c_str(), static_cast<INT_PTR>(i));
  AddItem("User Arrow...", -1);
}
