// QorSharedTexts.cpp - the shared texts' table: where each comes from.
#include "QorSharedTexts.h"

#include <deque>
#include <string>

#include "KyDbPlaceHolder.h"
#include "QorCoreApp.h"
#include "QorResourceManager.h"

const char* qorStrVaries = nullptr;
const char* qorStrVariesBare = nullptr;
const char* qorStrNone = nullptr;
const char* qorStrAll = nullptr;
const char* qorCmdExplode = nullptr;
const char* qorCmdZoom = nullptr;
const char* qorCmdStretch = nullptr;
const char* qorCmdOffset = nullptr;
const char* qorCmdBreak = nullptr;
const char* qorCmdTrim = nullptr;
const char* qorCmdExtend = nullptr;
const char* qorCmdRefedit = nullptr;
const char* qorCmdRefclose = nullptr;
const char* qorCmdQselect = nullptr;
const char* qorCmdGripStretch = nullptr;
const char* qorCmdGripMove = nullptr;
const char* qorCmdGripRotate = nullptr;
const char* qorCmdGripScale = nullptr;
const char* qorCmdGripMirror = nullptr;
const char* qorCmdU = nullptr;
const char* qorCmdUndo = nullptr;
const char* qorCmdRedo = nullptr;
const char* qorCmdMredo = nullptr;
const char* qorCmdAudit = nullptr;
const char* qorCmdXref = nullptr;
const char* qorCmdShademode = nullptr;
const char* qorCmdHide = nullptr;
const char* qorCmd3dorbit = nullptr;
const char* qorCmdPlot = nullptr;
const char* qorKwUcs = nullptr;
const char* qorKwObject = nullptr;
const char* qorStrContinuous = nullptr;
const char* qorStrByLayer = nullptr;
const char* qorStrByBlock = nullptr;
const char* qorStrNormal = nullptr;
const char* qorStrStandard = nullptr;
const char* qorStrZero = nullptr;
const char* qorStrAsterisk = nullptr;
const char* qorStrEmpty = nullptr;
const char* qorStrOpenBrace = nullptr;
const char* qorStrCloseBrace = nullptr;

namespace {

struct ResourceText {
  const char** variable;
  unsigned id;
  const char* fallback;
};

// In the order start-up fills them.
const ResourceText kResourceTexts[] = {
    {&qorStrVaries, 14258, "*VARIES*"},
    {&qorStrVariesBare, 14259, "VARIES"},
    {&qorStrNone, 14011, "*NONE*"},
    {&qorCmdExplode, 13820, "EXPLODE"},
    {&qorCmdZoom, 13840, "ZOOM"},
    {&qorCmdStretch, 13835, "STRETCH"},
    {&qorCmdOffset, 13829, "OFFSET"},
    {&qorCmdBreak, 13819, "BREAK"},
    {&qorCmdTrim, 13836, "TRIM"},
    {&qorCmdExtend, 13821, "EXTEND"},
    {&qorCmdRefedit, 13833, "REFEDIT"},
    {&qorCmdRefclose, 13832, "REFCLOSE"},
    {&qorCmdQselect, 13830, "QSELECT"},
    {&qorCmdGripStretch, 13826, "GRIP_STRETCH"},
    {&qorCmdGripMove, 13823, "GRIP_MOVE"},
    {&qorCmdGripRotate, 13824, "GRIP_ROTATE"},
    {&qorCmdGripScale, 13825, "GRIP_SCALE"},
    {&qorCmdGripMirror, 13822, "GRIP_MIRROR"},
    {&qorCmdU, 13837, "U"},
    {&qorCmdUndo, 13838, "UNDO"},
    {&qorCmdRedo, 13831, "REDO"},
    {&qorCmdMredo, 13828, "MREDO"},
    {&qorCmdAudit, 13818, "AUDIT"},
    {&qorCmdXref, 13839, "XREF"},
    {&qorCmdShademode, 13834, "SHADEMODE"},
    {&qorCmdHide, 13827, "HIDE"},
    {&qorCmd3dorbit, 13817, "3DORBIT"},
    {&qorStrAll, 14290, "*ALL*"},
    {&qorKwUcs, 14301, "UCS"},
    {&qorKwObject, 14302, "OBject"},
    {&qorCmdPlot, 14339, "PLOT"},
};

const std::pair<const char**, KyDb::ReservedStringId> kReservedTexts[] = {
    {&qorStrContinuous, KyDb::kContinuous},
    {&qorStrByLayer, KyDb::kByLayer},
    {&qorStrByBlock, KyDb::kByBlock},
    {&qorStrNormal, KyDb::kNormal},
    {&qorStrStandard, KyDb::kStandard}};

const std::pair<const char**, const char*> kConstantTexts[] = {{&qorStrZero, "0"},
                                                               {&qorStrAsterisk, "*"},
                                                               {&qorStrEmpty, ""},
                                                               {&qorStrOpenBrace, "{"},
                                                               {&qorStrCloseBrace, "}"}};

// The copies the variables point at; a deque keeps them where they are.
std::deque<std::string> gCopies;

void fill(const char** variable, std::string text)
{
  *variable = gCopies.emplace_back(std::move(text)).c_str();
}

} // namespace

void fillSharedTexts()
{
  freeSharedTexts();
  for (const auto& [variable, id] : kReservedTexts)
    fill(variable, kydbGetReservedString(id, true));
  for (const auto& [variable, text] : kConstantTexts)
    fill(variable, text);
  for (const ResourceText& entry : kResourceTexts) {
    std::string text;
    if (!QorResourceManager::loadString(text, qorCoreAppName(), entry.id, true))
      text = entry.fallback;
    fill(entry.variable, std::move(text));
  }
}

void freeSharedTexts()
{
  for (const auto& entry : kResourceTexts)
    *entry.variable = nullptr;
  for (const auto& entry : kReservedTexts)
    *entry.first = nullptr;
  for (const auto& entry : kConstantTexts)
    *entry.first = nullptr;
  gCopies.clear();
}
