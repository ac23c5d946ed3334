// QorUiCmdTag.cpp - the twelve tag commands: one procedure, four groups.
#include "QorUiCmdTag.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "KyDbHostApplicationServices.h"
#include "KyRxClass.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorTag.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDbOpenings.h"
#include "QorDbStair.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeTolerance.h"
#include "QorKeywordArray.h"
#include "QorLayers.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiDlgTagCreate.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorZelmDocChecks.h"
#include "QorZelmServices.h"

namespace {

// Places tags on selected stairs, openings, windows or doors and anchors each tag to its element.
// A command enters through tagCommand, which looks up its group object and calls run; run collects
// the selection, the definition and the appearance for its mode, then hands the elements one by
// one to tagObject. The group classes differ in texts, element class, anchor class and builder,
// which the macro at the end fills in. The tag name is stored in the group object and so outlasts
// a command: it is reset before a dialog or command-line run and kept for a Dc run.
constexpr unsigned kTagRefEditText = 31058;
constexpr unsigned kTagAnchorKindText = 30839;
constexpr unsigned kTagAnchorClassText = 30832;
constexpr unsigned kTagOptionsPromptText = 31043;
constexpr unsigned kTagListHeadText = 31044;
constexpr unsigned kTagNamePromptText = 31045;
constexpr unsigned kTagRotationPromptText = 31046;
constexpr unsigned kTagScalePromptText = 31047;
constexpr unsigned kTagUnknownNameText = 30834;
constexpr unsigned kTagNoNameListText = 30835;
constexpr unsigned kTagNoDictionaryText = 30841;
constexpr const char* kTagLayerKey = "DIMLINE";
constexpr int kTagReferenceKind = 5;

/// One keyword of the command-line loop, in the order of the loop's cases.
struct TagKeyword {
  unsigned localId;
  const char* global;
  unsigned displayId;
};
// askOptions acts on the position in this table: 0 asks for the name, 1 for the rotation, and 2 to
// 4 pick a scale factor. "Yscale" at position 3 gives factors[1], the y factor. A new or moved
// entry needs the matching change there.
constexpr TagKeyword kTagKeywords[] = {{31033, "Name", 31027},
                                       {31034, "Rotation", 31028},
                                       {31035, "Xscale", 31029},
                                       {31036, "Yscale", 31030},
                                       {31037, "Zscale", 31031}};

/// The three commands of a group: plain, Dc and command line.
struct TagGroupTexts {
  unsigned nameId;
  unsigned promptId;
  const char* names[3];
  unsigned nameIds[3];
};
constexpr TagGroupTexts kStairTexts{31056,
                                    31052,
                                    {"QorStairLabelAdd", "QorDcStairLabelAdd", "-QorStairLabelAdd"},
                                    {31008, 31007, 31006}};
constexpr TagGroupTexts kOpeningTexts{
    31038,
    31050,
    {"QorOpeningLabelAdd", "QorDcOpeningLabelAdd", "-QorOpeningLabelAdd"},
    {31005, 31004, 31003}};
constexpr TagGroupTexts kWindowTexts{
    31057,
    31054,
    {"QorWindowLabelAdd", "QorDcWindowLabelAdd", "-QorWindowLabelAdd"},
    {31011, 31010, 31009}};
constexpr TagGroupTexts kDoorTexts{31019,
                                   31048,
                                   {"QorDoorLabelAdd", "QorDcDoorLabelAdd", "-QorDoorLabelAdd"},
                                   {31002, 31001, 31000}};

/// The module's text of `id` with the arguments put in.
template <class... Args> std::string tagText(unsigned id, const Args&... args)
{
  std::string text;
  QorResourceManager::formatString(text, qorTazmirAppName(), id, args...);
  return text;
}

KyDbDatabase* tagDrawing()
{
  return hostApplicationServices()->workingDatabase();
}

const QorTagBuilder* tagBuilderOf(const KyRxClass* cls)
{
  const QorZelmServices* services = qorZelmServices();
  return services ? services->tagBuilder(cls) : nullptr;
}

/// Whether the anchor holds its object free or to a curve.
bool tagAnchorPasses(const QorDbAnchor& anchor)
{
  // isKindOf also accepts classes derived from the curve anchor, while the isA comparison accepts
  // the base anchor class itself and nothing derived from it. An anchor of another derived class
  // is therefore refused.
  return anchor.isKindOf(QorDbAnchorEntToCurve::desc()) || anchor.isA() == QorDbAnchor::desc();
}

template <class Group, int Mode>
void tagCommand(const TagGroupTexts& texts, const KyRxClass* anchorClass)
{
  if (qorWorkingDbIsFromNewerRelease()) {
    qorTazmirPrintCommandRefusedMessage();
    return;
  }
  // dynamic_cast of a null pointer gives null, so the one test below covers both a group that was
  // not found and one of another type; the command then ends without a message.
  auto* group = dynamic_cast<QorUiCmdTag*>(qorTazmirFindCommandGroup(typeid(Group)));
  if (!group)
    return;
  if (Mode != kQorTagDc)
    group->resetTagName(texts.nameId);
  group->run(anchorClass, Mode);
}

void addTagCommands(QorUiCmdTag& group, const TagGroupTexts& texts, KyEdCommandFunction plain,
                    KyEdCommandFunction dc, KyEdCommandFunction line)
{
  // Flag 2: the host hands the command the objects picked before it.
  const KyEdCommandFunction functions[] = {plain, dc, line};
  for (int i = 0; i < 3; ++i)
    group.addCommand(texts.names[i], texts.nameIds[i], functions[i], 2);
}

} // namespace

// The half turn is decided from the element and the view alone. The added rotation joins
// afterwards, so a requested 180° is not turned back. An element at 270° with view 0° and 10°
// added is seen at 270°, drops to 90° and returns 100°. The result is not reduced to one turn.
double qorTagRotation(double elementRotation, double viewAngle, double addedRotation)
{
  // Angles typed in degrees land a rounding away from the bounds: 90° must
  // stay at 90° and 270° turn, whichever way the last bit fell.
  constexpr double kBoundTolerance = 1e-9;
  double r = elementRotation;
  // Seen within one turn: a view of 180° on an element at 300° reads it at 120°.
  double seen = std::fmod(viewAngle + r, 2 * qorPi);
  // fmod keeps the sign of its dividend, so −90° stays −90° and would miss the range test; a full
  // turn more makes it 270°, which is inside.
  if (seen < 0.0)
    seen += 2 * qorPi;
  if (seen > qorHalfPi + kBoundTolerance && seen <= qorAngle270 + kBoundTolerance)
    r -= qorPi;
  return addedRotation + r;
}

QorUiCmdTag::QorUiCmdTag(unsigned nameId, unsigned selectionPromptId)
    : mTagName(qorTazmirLoadString(nameId)), mSelectionPromptId(selectionPromptId)
{
}

QorUiCmdTag::~QorUiCmdTag() = default;

void QorUiCmdTag::resetTagName(unsigned nameId)
{
  mTagName = qorTazmirLoadString(nameId);
}

void QorUiCmdTag::createDefaultDefinition()
{
  if (const QorTagBuilder* builder = tagBuilder())
    qorTraceError(builder->createDefinition(tagDrawing(), mTagName));
}

Kymo::ErrorStatus QorUiCmdTag::findDefinition(const std::string& name, KyDbObjectId& id) const
{
  QorDictMvBlockDef definitions(tagDrawing());
  if (!definitions.isValid()) {
    qorTraceError(Kymo::eNotApplicable);
    return Kymo::eNotApplicable;
  }
  QorStrObjIdList list;
  if (auto es = definitions.getNameIdList(list); es != Kymo::eOk)
    return es;
  // eKeyNotFound has to stay distinct from the other failures: run answers it by creating the
  // default definition and gives up on the rest.
  return list.getIdByName(name.c_str(), id) ? Kymo::eOk : Kymo::eKeyNotFound;
}

bool QorUiCmdTag::selectObjects(KyDbObjectIdArray& ids)
{
  QorUiPrEntitySet prompt(qorTazmirLoadString(mSelectionPromptId).c_str());
  std::vector<const KyRxClass*> classes;
  getApplicableClasses(classes);
  for (const KyRxClass* cls : classes)
    prompt.addClass(cls, 0);
  // The objects picked before the command stay selected after it.
  prompt.setKeepPickfirst(1);
  if (prompt.acquire() != kQorPromptValue)
    return false;
  ids.assign(prompt.objectIds().begin(), prompt.objectIds().end());
  return !ids.empty();
}

bool QorUiCmdTag::checkAnchors(const KyDbObjectIdArray& ids) const
{
  // One refused object makes run reject the whole selection. An object that cannot be opened, or
  // that gives no anchor, counts as refused too.
  return std::ranges::all_of(ids, [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForRead);
    if (!placed)
      return false;
    QorDbAnchor* anchor = placed->openAnchor();
    if (!anchor)
      return false;
    // The verdict is kept in a variable because the anchor may be used only until closeAnchor, and
    // the close is needed on both outcomes.
    const bool passes = tagAnchorPasses(*anchor);
    placed->closeAnchor();
    return passes;
  });
}

// `angle` is both the default offered and the result, and stays as it was when the prompt gives no
// value. It serves two different angles: the view angle of a Dc run and, through askOptions, the
// added rotation.
void QorUiCmdTag::promptRotation(double& angle)
{
  QorUiPrAngleDef prompt(qorTazmirLoadString(kTagRotationPromptText).c_str(), "", kQorAnyValue,
                         angle);
  if (prompt.acquire() == kQorPromptValue)
    angle = prompt.value();
}

void QorUiCmdTag::promptScale(double& factor)
{
  QorUiPrDistDef prompt(qorTazmirLoadString(kTagScalePromptText).c_str(), "", kQorNotZero, factor);
  if (prompt.acquire() == kQorPromptValue)
    factor = prompt.value();
}

void QorUiCmdTag::promptTagName(KyDbObjectId& id, std::string& name)
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  keywords.add(31032, "?", 31026, 1, 1);
  std::string list;
  keywords.bracketList(list);
  QorUiPrStringDef prompt(tagText(kTagNamePromptText, list.c_str()).c_str(), name.c_str(), 1);
  if (prompt.acquire() != kQorPromptValue)
    return;
  QorDictMvBlockDef definitions(tagDrawing());
  if (!definitions.isValid()) {
    qorShowWarning(tagText(kTagNoDictionaryText, QorDictMvBlockDef::desc()->name()).c_str());
    return;
  }
  QorStrObjIdList names;
  if (definitions.getNameIdList(names) != Kymo::eOk) {
    qorShowWarning(tagText(kTagNoNameListText).c_str());
    return;
  }
  const std::string& entered = prompt.value();
  // Tested before the lookup, so any input that starts with "?" lists the names, and a definition
  // named that way cannot be chosen here. The listing changes neither `id` nor `name` and does not
  // ask again.
  if (entered.starts_with("?")) {
    qorPrintMessage(qorTazmirAppName(), kTagListHeadText);
    for (int i = 0; i < names.count(); ++i) {
      QorRmCString listed;
      KyDbObjectId listedId;
      if (names.getAt(i, listed, listedId))
        kyutPrintf("  %s", listed.c_str());
    }
    return;
  }
  // `id` and `name` change together or not at all. Both callers pass mTagName as `name`, so a
  // choice made here also becomes the group's stored name.
  if (KyDbObjectId found; names.getIdByName(entered.c_str(), found)) {
    name = entered;
    id = found;
  } else if (strcasecmp(entered.c_str(), name.c_str()) != 0) {
    // The name offered as the default may be one the run has yet to make.
    qorPrintMessage(qorTazmirAppName(), kTagUnknownNameText, entered.c_str());
  }
}

bool QorUiCmdTag::askOptions(KyDbObjectId& definition, KyGeScale3d& scale, double& rotation)
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  for (const TagKeyword& k : kTagKeywords)
    keywords.add(k.localId, k.global, k.displayId, 1, 1);
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  QorUiPrKeyWord prompt(tagText(kTagOptionsPromptText, list.c_str()).c_str(),
                        keywordString.c_str());
  prompt.setAllowNone(1);
  double* factors[] = {&scale.sx, &scale.sy, &scale.sz};
  for (;;) {
    const int answer = prompt.acquire();
    // The first answer without a keyword ends the loop. A failed prompt gives false and run stops;
    // any other ending gives true, and run goes on with the values entered so far.
    if (answer != kQorPromptValue || !prompt.keyword())
      return answer != kQorPromptFailed;
    int index = -1;
    if (!keywords.findGlobal(prompt.keyword(), index))
      continue;
    if (index == 0)
      promptTagName(definition, mTagName);
    else if (index == 1)
      promptRotation(rotation);
    else
      promptScale(*factors[index - 2]);
  }
}

// The Dc questions come first because the name must be settled before findDefinition looks it up;
// that lookup, not the id from the prompt, sets the definition of a Dc run. The view angle stays 0
// in the other modes, and a Dc run keeps scale 1 and added rotation 0.
void QorUiCmdTag::run(const KyRxClass* anchorClass, int mode)
{
  KyGeScale3d scale(1.0, 1.0, 1.0);
  double rotation = 0.0, viewAngle = 0.0, fallback = 0.0;
  KyDbObjectId definition;
  KyDbObjectIdArray selection;
  if (mode == kQorTagDc) {
    promptRotation(viewAngle);
    promptTagName(definition, mTagName);
  }
  if (qorIsXrefEditedInPlace(tagDrawing())) {
    qorPrintMessage(qorTazmirAppName(), kTagRefEditText);
    return;
  }
  if (!selectObjects(selection))
    return;
  if (!checkAnchors(selection)) {
    qorPrintMessage(qorTazmirAppName(), kTagAnchorKindText);
    return;
  }
  // createDefaultDefinition returns no status, so the second lookup shows whether it worked. In a
  // drawing without the name the first lookup gives eKeyNotFound and the second eOk once the
  // builder has filed it; with no builder the second fails as well and the run ends.
  Kymo::ErrorStatus found = findDefinition(mTagName, definition);
  if (found == Kymo::eKeyNotFound) {
    createDefaultDefinition();
    found = findDefinition(mTagName, definition);
  }
  if (found != Kymo::eOk) {
    qorTraceError(found);
    return;
  }
  if (mode == kQorTagDialog) {
    QorUiDlgTagCreate dialog(mTagName, selection);
    if (dialog.DoModal() == IDCANCEL)
      return;
    bool mixed = false;
    fallback = dialog.objectRotation(mixed);
    rotation = dialog.rotation();
    scale = dialog.scale();
    definition = dialog.definitionId();
  } else if (mode == kQorTagCommandLine && !askOptions(definition, scale, rotation)) {
    return;
  }
  // Checked once before the loop, since tagObject creates its anchor from this class and can use
  // the object only as a QorDbAnchorTag.
  if (!anchorClass || !anchorClass->isDerivedFrom(QorDbAnchorTag::desc())) {
    qorShowError(tagText(kTagAnchorClassText, qorTazmirAppName().c_str(),
                         anchorClass ? anchorClass->name() : "")
                     .c_str());
    return;
  }
  for (KyDbObjectId id : selection) {
    double r = fallback;
    if (KyDbOpenGuard<QorDbGeo> placed(id, KyDbOpenMode::eForRead); placed)
      r = placed->rotation();
    else
      qorReportErrorStatus(placed.status(), QorDbGeo::desc());
    // In a dialog run with 45° added, an element at 180° is seen at 180°, drops to 0° and its tag
    // gets 45°.
    fallback = qorTagRotation(r, viewAngle, rotation);
    // The result is not looked at, so an element that cannot be tagged does not stop the ones
    // after it.
    tagObject(id, definition, anchorClass, scale, fallback);
  }
}

// Each return before the append leaves the drawing without a new tag: the tag and its anchor still
// belong to local unique_ptrs, which destroy them.
bool QorUiCmdTag::tagObject(KyDbObjectId object, KyDbObjectId definition,
                            const KyRxClass* anchorClass, const KyGeScale3d& scale, double rotation)
{
  KyDbOpenGuard<QorDbEntity> element(object, KyDbOpenMode::eForRead);
  if (!element) {
    qorReportErrorStatus(element.status(), QorDbEntity::desc());
    return false;
  }
  const QorTagBuilder* builder = tagBuilder();
  if (!builder)
    return false;
  auto tag = std::make_unique<QorDbMvBlockRef>();
  QorTagValues values;
  qorApplyLayerKey(tag.get(), kTagLayerKey);
  tag->setScale(scale);
  tag->setDefinitionId(definition);
  QorDbMvBlockDef* shown = nullptr;
  if (QorDbMvBlockDef::open(shown, definition, KyDbOpenMode::eForWrite) == Kymo::eOk) {
    shown->setNoAttributeGrips(true);
    shown->close();
  }
  std::unique_ptr<KyRxObject> made(anchorClass->create());
  auto* anchor = QorDbAnchorTag::cast(made.get());
  if (!anchor) {
    qorTraceError(Kymo::eInvalidInput);
    return false;
  }
  // Ownership moves from `made`, which holds the object by its general type, to `held`, which has
  // the type setAnchor is given. Between these two lines both own the same object, so the release
  // must follow at once; without it the anchor would be deleted twice. When the cast above fails,
  // `made` still owns the object and deletes it.
  std::unique_ptr<QorDbAnchorTag> held(anchor);
  made.release();
  held->addReference(object, kTagReferenceKind);
  if (auto es = held->prepare(); es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  element.close();
  qorTraceError(tag->setAnchor(std::move(held)));
  tag->setRotation(rotation);
  KyDbObjectId tagId;
  if (auto es = qorAppendToCurrentSpace(std::move(tag), tagId); es != Kymo::eOk) {
    qorTraceError(es);
    return false;
  }
  // Placed from its element now that the anchor can find it in the drawing.
  if (KyDbOpenGuard<QorDbMvBlockRef> placed(tagId, KyDbOpenMode::eForWrite); placed) {
    placed->updateEcs(true);
    placed->setRotation(rotation);
  }
  builder->fillTag(object, values);
  return true;
}

// ---------------------------------------------------------------- the groups

#define QOR_TAG_GROUP(Group, texts, elementClass, anchorClass)                                     \
  Group::Group() : QorUiCmdTag(texts.nameId, texts.promptId) {}                                    \
  void Group::registerCommands(KyEdCommandStack*, const char*)                                     \
  {                                                                                                \
    addTagCommands(                                                                                \
        *this, texts, [] { tagCommand<Group, kQorTagDialog>(texts, anchorClass::desc()); },        \
        [] { tagCommand<Group, kQorTagDc>(texts, anchorClass::desc()); },                          \
        [] { tagCommand<Group, kQorTagCommandLine>(texts, anchorClass::desc()); });                \
  }                                                                                                \
  void Group::getApplicableClasses(std::vector<const KyRxClass*>& classes) const                   \
  {                                                                                                \
    classes.push_back(elementClass::desc());                                                       \
  }                                                                                                \
  const QorTagBuilder* Group::tagBuilder() const                                                   \
  {                                                                                                \
    return tagBuilderOf(elementClass::desc());                                                     \
  }

// Each line defines one group's constructor, command registration, selection filter and builder
// lookup. The lambdas need no captures because the texts are constants at namespace scope. A
// further element kind takes a class in the header, a set of texts and a line here, with an anchor
// class that passes the QorDbAnchorTag check in run.
QOR_TAG_GROUP(QorUiCmdStairTag, kStairTexts, QorDbStair, QorDbAnchorTag)
QOR_TAG_GROUP(QorUiCmdOpeningTag, kOpeningTexts, QorDbOpening, QorDbAnchorOpeningTag)
QOR_TAG_GROUP(QorUiCmdWindowTag, kWindowTexts, QorDbWindow, QorDbAnchorOpeningTag)
QOR_TAG_GROUP(QorUiCmdDoorTag, kDoorTexts, QorDbDoor, QorDbAnchorOpeningTag)
