// QorUiCmdOpening.cpp - the opening commands registered with the host; only
// those whose handlers exist are offered, by command and by "QorOpening"
// keyword.
#include "QorUiCmdOpening.h"

#include <array>

#include "QorDbOpenings.h"

namespace {

constexpr unsigned kSelectOpeningsText = 5955;
constexpr unsigned kOpeningPromptText = 6060;

void showOpeningProperties()
{
  qorShowOpeningProperties(QorDbOpening::desc(), kSelectOpeningsText);
}

constexpr std::array kOpeningCommands = {
    QorOpeningCommandRow{"QorOpening", 1643, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &qorOpeningCommand, "Runs the opening commands by keyword until Enter.",
                         "Opening command [Properties]:"},
    QorOpeningCommandRow{
        "QorOpeningProps", 1649, KyEd::kUsePickSet | KyEd::kRedraw, true, &showOpeningProperties,
        "Shows the selected openings on the property palette.", "Select openings:"},
};

constexpr QorOpeningKeyword kOpeningKeywords[] = {
    {5245, "Properties", 4658, &showOpeningProperties},
};

} // namespace

void QorUiCmdOpening::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kOpeningCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdOpening::commands()
{
  return kOpeningCommands;
}

bool QorUiCmdOpening::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                             int, bool* result)
{
  return qorShowOpeningSelection(QorDbOpening::desc(), cls, ids, result);
}

int QorUiCmdOpening::approveObject(KyRxObject* object)
{
  return qorInitNewOpening(QorDbOpening::desc(), object);
}

void QorUiCmdOpening::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbOpening::desc());
}

void qorOpeningCommand()
{
  qorRunOpeningKeywords(kOpeningPromptText, kOpeningKeywords);
}
