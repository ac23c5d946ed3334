// QorPanelsDemoWorksheets.cpp - the one-text worksheets tried from the
// command line.
#include "QorPanelsDemoWorksheets.h"

#include <memory>
#include <string>

#include "KyComDispatch.h"
#include "KyComObject.h"
#include "KyRxHost.h"
#include "QorDbDictRecord.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorUiDlgGenerateSection.h"
#include "QorUiWshtCmdString.h"
#include "QorUiWshtDescription.h"

namespace {

// Each entry point runs one worksheet modally and prints the outcome on the command line; a result
// other than IDOK prints the cancelled text and stops. The command string is edited through the
// automation property of a tool object that lives for the whole session, the description or notes
// through a list of picked ids, and the section choices are read from the sheet's own members
// after it closes.
enum DemoWorksheetText : unsigned {
  kCommandIs = 280,
  kWorksheetCancelled = 281,
  kPickObjects = 282,
  kNothingPicked = 283,
  kDescriptionIs = 284,
  kNotesAre = 285,
  kSectionChoices = 286,
  kNewResult = 287,
  kReplacedResult = 288,
  kTwoD = 289,
  kThreeD = 290,
  kNoChoice = 291,
};

constexpr DISPID kCommandProperty = 1;

/// What a tool keeps for the user: the command it sends, read and written
/// by automation.
class QorDemoTool : public KyDispatchImpl<> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  std::string command = "-QorMassElemAdd Box";

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  // The handlers capture this, so the table is valid only for the object that built it. Both
  // accessors share one dispatch id and one name and differ only in the invoke kind.
  KyDispatchTable mTable = [this] {
    KyDispatchTable table({0x51A7D144, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}});
    table.add(kCommandProperty, "CommandString", INVOKE_PROPERTYGET,
              [this](const auto&, VARIANT* out) {
                // Detach moves the string into the result without freeing it, so the caller owns
                // it from here on.
                return CComVariant(CComBSTR::fromUtf8(command).view()).Detach(out);
              });
    table.add(kCommandProperty, "CommandString", INVOKE_PROPERTYPUT,
              [this](const std::vector<VARIANT*>& args, VARIANT*) {
                // A property put carries exactly one argument, the new value.
                if (args.size() != 1)
                  return DISP_E_BADPARAMCOUNT;
                // The conversion works on a copy and leaves the caller's variant as it was. A
                // number is accepted too: an integer 5 becomes the text "5".
                CComVariant text(*args[0]);
                if (FAILED(text.ChangeType(VT_BSTR)) ||
                    !kyUtf8FromUtf16(kyBstrView(text.bstrVal), command))
                  return DISP_E_TYPEMISMATCH;
                return S_OK;
              });
    return table;
  }();
};

QorDemoTool& demoTool()
{
  // Created on the first call. The static pointer holds a reference, so an edited command is still
  // there the next time the worksheet opens.
  static const CComPtr<CComObject<QorDemoTool>> tool = CComObject<QorDemoTool>::create();
  return *tool;
}

} // namespace

void qorDemoEditCommandString()
{
  QorDemoTool& tool = demoTool();
  QorUiWshtCmdString sheet(nullptr, static_cast<IDispatch*>(&tool), kCommandProperty);
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kWorksheetCancelled).c_str());
    return;
  }
  // The resource text is itself the format, so it has to take exactly one string.
  kyutPrintf(qorDemoText(kCommandIs).c_str(), tool.command.c_str());
}

void qorDemoEditObjectText(bool notes)
{
  const std::vector<KyDbObjectId> ids = qorPickObjects(qorDemoText(kPickObjects).c_str());
  if (ids.empty()) {
    kyutPrintf("%s", qorDemoText(kNothingPicked).c_str());
    return;
  }
  // Both kinds are handled through the description sheet's pointer, which works because the notes
  // sheet derives from it.
  const std::unique_ptr<QorUiWshtDescription> sheet =
      notes ? std::make_unique<QorUiWshtNotes>(nullptr, ids)
            : std::make_unique<QorUiWshtDescription>(nullptr, ids);
  if (sheet->DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kWorksheetCancelled).c_str());
    return;
  }
  std::string text;
  sheet->getCommandString(text);
  kyutPrintf(qorDemoText(notes ? kNotesAre : kDescriptionIs).c_str(), text.c_str());
}

namespace {

/// The name of a chosen record, or the word for none.
std::string nameOf(KyDbObjectId id)
{
  // A null id, a record that can't be opened and a name that can't be read all give the same word.
  if (id.isNull())
    return qorDemoText(kNoChoice);
  KyDbOpenGuard<QorDbDictRecord> record(id, KyDbOpenMode::eForRead);
  std::string name;
  if (record && record->getEntryName(name) == Kymo::eOk)
    return name;
  return qorDemoText(kNoChoice);
}

} // namespace

void qorDemoGenerateSection()
{
  QorUiDlgGenerateSection sheet;
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kWorksheetCancelled).c_str());
    return;
  }
  const KyGePoint3d& at = sheet.insertPoint;
  // The arguments must keep the order and types of the resource's placeholders: two strings, a
  // count, three coordinates, three names and a 0 or 1 for an existing result. The count is cast
  // because a size_t doesn't match an int placeholder. With replaceMode 0 and resultKind 2, the
  // first two are the new-result and the 3D texts.
  kyutPrintf(qorDemoText(kSectionChoices).c_str(),
             qorDemoText(sheet.replaceMode == 0 ? kNewResult : kReplacedResult).c_str(),
             qorDemoText(sheet.resultKind == 1 ? kTwoD : kThreeD).c_str(),
             static_cast<int>(sheet.objects.size()), at.x, at.y, at.z,
             nameOf(sheet.styleId).c_str(), nameOf(sheet.copyStyleId).c_str(),
             nameOf(sheet.displaySetId).c_str(), sheet.existingId.isNull() ? 0 : 1);
}
