// QorUiComboExWallComponent.cpp - the wall style component combo box.
#include "QorUiComboExWallComponent.h"

#include <algorithm>

#include "QorCommonImages.h"
#include "QorDbWallStyle.h"
#include "QorUiMeasureDc.h"

namespace {

constexpr int kWallComponentIcon = 2344;
/// The shared icon shown when the module has no component icon.
constexpr int kWallComponentSharedIcon = 3;

} // namespace

QorUiComboExWallComponent::~QorUiComboExWallComponent()
{
  // The image list belongs to this class: a combo box does not destroy a list it was given through
  // CBEM_SETIMAGELIST. It stays null when prepareControl never had a window.
  if (mImages)
    ImageList_Destroy(mImages);
}

void QorUiComboExWallComponent::prepareControl()
{
  QorUiComboBoxEx::prepareControl();
  // Without a window nothing is marked ready, so a later call can still make the icon; once ready,
  // a second list would leak the first.
  if (mIconsReady || !m_hWnd)
    return;
  mImages = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  if (HICON own = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kWallComponentIcon))) {
    ImageList_AddIcon(mImages, own);
    DestroyIcon(own);
  } else {
    ImageList_AddIcon(mImages, QorCommonImages().getIconHandle(kWallComponentSharedIcon));
  }
  SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(mImages));
  mIconsReady = true;
}

void QorUiComboExWallComponent::fill(const QorDbWallStyle& style, int index)
{
  if (!m_hWnd)
    return;
  QorUiMeasureDc measure(m_hWnd);
  // Read before the list is refilled, as the floor for the new width.
  const int before = GetDroppedWidth();
  prepareControl();
  ResetContent();
  int widest = 0;
  for (int i = 0; i < style.componentCount(); ++i) {
    const QorWallStyleComp* component = style.componentAt(i);
    if (!component)
      continue;
    // The id goes in as the entry's data, which findComponentId and componentIdAt read back; image
    // 0 is the icon added in prepareControl.
    insertItem(component->name(), 0, component->id(), false);
    widest = std::max(widest, measure.width(component->name()));
  }
  // Room for the longest name, the icon and two scroll bar widths: a name of 150 with metrics of
  // 16 and 17 needs 200, so an earlier 180 grows and 240 stays.
  SetDroppedWidth(static_cast<UINT>(std::max(before, widest + GetSystemMetrics(SM_CXSMICON) +
                                                         2 * GetSystemMetrics(SM_CXVSCROLL))));
  if (GetCount() == 0 || index == -1 || selectAndKeep(index) < 0)
    forgetSelection();
}

int QorUiComboExWallComponent::findComponentId(std::uint16_t id) const
{
  const int count = m_hWnd ? GetCount() : 0;
  // Just the low 16 bits count: data 0x10005 matches id 5.
  for (int i = 0; i < count; ++i)
    if (static_cast<std::uint16_t>(GetItemData(i) & 0xFFFF) == id)
      return i;
  return -1;
}

int QorUiComboExWallComponent::selectComponentId(std::uint16_t id)
{
  const int found = findComponentId(id);
  return found < 0 ? -1 : selectAndKeep(found);
}

Kymo::ErrorStatus QorUiComboExWallComponent::componentIdAt(int index, std::uint16_t& id) const
{
  id = 0;
  if (!m_hWnd || index < 0 || index >= GetCount())
    return Kymo::eInvalidInput;
  id = static_cast<std::uint16_t>(GetItemData(index) & 0xFFFF);
  return Kymo::eOk;
}

void QorUiComboExWallComponent::takeChosenComponent(const QorDbWallStyle* style, int& position,
                                                    int& componentId) const
{
  const int at = GetCurSel();
  if (at < 0 || !style)
    return;
  position = at;
  // Where the style has no component at the position, the position is still written and the id
  // stays.
  if (const QorWallStyleComp* component = style->componentAt(at))
    componentId = component->id();
}
