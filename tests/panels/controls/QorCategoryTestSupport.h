// QorCategoryTestSupport.h - a dialog window for the category control's
// tests that records what the control tells it and answers as told.
#pragma once
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "QorCategoryDataController.h"
#include "QorCategoryEditors.h"

namespace {

/// What the owner dialog was told.
struct Told {
  UINT code;
  std::string label;
  std::int32_t value;
  bool operator==(const Told&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Told& t)
{
  return out << "{0x" << std::hex << t.code << std::dec << ", " << t.label << ", " << t.value
             << "}";
}

/// A dialog that records the control's notifications and answers each code
/// as it is told to.
class RecordingDialog : public CWnd {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
  {
    // Other controls' notifications (the tabs') go on to be reflected.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (message != WM_NOTIFY || header->code < CATN_SELECTITEM ||
        header->code > CATN_GETBUTTONIMAGE)
      return CWnd::WindowProc(message, wParam, lParam);
    const auto* record = reinterpret_cast<const NMCATEGORY*>(lParam);
    told.push_back({record->hdr.code, record->item ? record->item->getLabel() : "", record->value});
    ids.push_back(static_cast<int>(wParam));
    if (record->hdr.code == CATN_VALUECHANGED)
      changedData = record->data;
    if (record->hdr.code == CATN_GETDISPLAYTEXT && !customText.empty())
      *reinterpret_cast<std::string*>(record->data) = customText;
    if (record->hdr.code == CATN_GETLIST && !entries.empty())
      *reinterpret_cast<std::vector<std::string>*>(record->data) = entries;
    if (record->hdr.code == CATN_GETLIST && !pictureEntries.empty())
      *reinterpret_cast<std::vector<CCatComboItem>*>(record->data) = pictureEntries;
    if (record->hdr.code == CATN_GETLISTENTRY) {
      const auto n = static_cast<std::size_t>(record->value);
      if (n >= oneByOne.size())
        return 0;
      *reinterpret_cast<std::string*>(record->data) = oneByOne[n];
      return 1;
    }
    if (record->hdr.code == CATN_BUTTONCLICK && !buttonText.empty())
      *reinterpret_cast<std::string*>(record->data) = buttonText;
    const auto answer = answers.find(record->hdr.code);
    return answer == answers.end() ? 0 : answer->second;
  }
  std::vector<Told> told;
  std::vector<int> ids;
  /// The entry data that came with the last changed value.
  LPARAM changedData = -1;
  std::map<UINT, LRESULT> answers;
  std::string customText;
  /// What the owner puts in a list editor: all at once, with pictures, or
  /// one by one when asked.
  std::vector<std::string> entries;
  std::vector<CCatComboItem> pictureEntries;
  std::vector<std::string> oneByOne;
  /// The text the owner makes of the cell button's text.
  std::string buttonText;
};

} // namespace
