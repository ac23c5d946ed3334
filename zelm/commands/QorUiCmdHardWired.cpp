// QorUiCmdHardWired.cpp - "-QorStyleInfo" and its wall, door and window style
// definitions.
#include "QorUiCmdHardWired.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <strings.h>

#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyWinUser.h"
#include "QorCoreServices.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorDispRepMgr.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorKeywordArray.h"
#include "QorOpeningStyles.h"
#include "QorOverride.h"
#include "QorShortcuts.h"
#include "QorStdSizes.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"

namespace {

// Runs a keyword prompt whose answers list or define wall, door and window styles. Each keyword
// maps to a function returning true to prompt again or false to end the command. A definition is
// first collected from the command line into a plain structure, and the drawing is changed after
// the questions are complete, so a cancel while answering leaves no half-made style. Walls also
// turn typed display settings into overrides for matching representations. Doors and windows share
// one questionnaire and one creation template, told apart by labels, type tables and setter
// pointers.
constexpr unsigned kStyleInfoCommandText = 31102;
constexpr unsigned kStyleInfoPromptText = 31121;
constexpr const char* kStyleInfoThanks = "\n\n** Your request will be pass to the drawing "
                                         "database.\n** Thanks for calling this command.\n";
constexpr const char* kStyleInfoIgnored = "\n\n** Your request will be ignored.\n** Thanks for "
                                          "calling this command.\n";

// One keyword of the prompt with the function it starts. The result of `run` decides whether the
// prompt returns.
struct StyleInfoKeyword {
  const char* global;
  unsigned localId, displayId;
  int shown;
  bool (*run)();
};
// The listing rows carry 1 in `shown` and the defining rows 0. The global names double as the
// lookup keys in `qorCmdStyleInfo`, so they must stay distinct.
constexpr StyleInfoKeyword kStyleInfoKeywords[] = {
    {"WAll", 31111, 31105, 1, &qorListWallStyles},
    {"Door", 31109, 31103, 1, &qorListDoorStyles},
    {"WIndow", 31113, 31107, 1, &qorListWindowStyles},
    {"WD", 31112, 31106, 0, &qorDefineWallStyle},
    {"DD", 31110, 31104, 0, &qorDefineDoorStyle},
    {"FD", 31114, 31108, 0, &qorDefineWindowStyle},
};

KyDbDatabase* styleInfoDatabase()
{
  return hostApplicationServices()->workingDatabase();
}

template <class Dictionary> bool listStylesOf()
{
  Dictionary dictionary(styleInfoDatabase());
  // An invalid dictionary stops the test before anything is read from it, and the false result
  // ends the command.
  return dictionary.isValid() && qorPrintStyleNames(dictionary);
}

/// A text answer; false unless one was given.
bool askStyleText(QorUiPrString& prompt, std::string& answer)
{
  // `answer` is written just on success, so a cancelled prompt leaves the caller's text as it was.
  if (prompt.acquire() != kQorPromptValue)
    return false;
  answer = prompt.value();
  return true;
}

/// The name, which the host must take as a symbol name, then the description.
bool askStyleNameAndDescription(std::string& name, std::string& description)
{
  QorUiPrString namePrompt("Enter name", 1);
  if (!askStyleText(namePrompt, name))
    return false;
  // The name is checked before the description is asked. It later becomes a dictionary key, and a
  // refused one ends the definition instead of asking again.
  if (kydbSNValid(name, false) != Kymo::eOk) {
    kyutPrintf("Name not valid.");
    return false;
  }
  QorUiPrStringDef descriptionPrompt("Enter description", "", 1);
  return askStyleText(descriptionPrompt, description);
}

/// Yes or No, No by default; false when the question was cancelled.
bool askStyleYes(const char* question, bool& yes)
{
  int answer = 0;
  if (qorAskYesNoDefaultNo(question, answer) != kQorPromptValue)
    return false;
  // The callers' loops take `yes` as their condition, so a No ends them normally while a cancel is
  // told by the return value.
  yes = answer == 1;
  return true;
}

/// The wall representations whose category name is one of the names typed.
std::vector<KyDbObjectId> styleInfoMatchedReps(QorDispRepMgr& manager,
                                               const std::vector<std::string>& setNames)
{
  KyDbObjectIdArray ids;
  std::vector<KyDbObjectId> matched;
  // On failure the list is empty, and the style is then made without overrides.
  if (manager.getDispRepIds(QorDbWall::desc(), ids) != Kymo::eOk)
    return matched;
  for (KyDbObjectId id : ids) {
    QorDbDispRep* rep = nullptr;
    // One representation that does not open is skipped, and the others are still compared.
    if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    std::string category;
    rep->getCategoryName(category);
    // `open` gives a bare pointer, so it is closed by hand. The category is already copied into a
    // local string and can be compared afterwards.
    rep->close();
    // The comparison is exact, case included: a typed "plan" does not match a category "Plan".
    if (std::ranges::find(setNames, category) != setNames.end())
      matched.push_back(id);
  }
  return matched;
}

/// The display properties of one matched representation, from the entries
/// typed for its category, as an override of the style.
void styleInfoAddOverride(QorDbWallStyle& style, const QorWallStyleDef& definition,
                          KyDbObjectId repId)
{
  QorDbDispRep* rep = nullptr;
  if (QorDbDispRep::open(rep, repId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return;
  std::string category;
  rep->getCategoryName(category);
  // Both facts needed from the representation are read before it is closed, which keeps it closed
  // on the early return below.
  const KyRxClass* propsClass = rep->dispPropsClass();
  rep->close();
  // The class must be exactly the wall plan one, because the code below builds that type and sets
  // its components by index.
  if (!propsClass || propsClass != QorDbDispPropsWallPlan::desc()) {
    kyutPrintf("\nCan not create appropriate display property object...");
    return;
  }
  auto props = std::make_unique<QorDbDispPropsWallPlan>();
  // The count is set first so that index `j` means the same component here and in the typed
  // definition.
  props->setComponentCount(int(definition.components.size()));
  for (std::size_t j = 0; j < definition.components.size(); ++j) {
    const auto& entries = definition.components[j].dispProps;
    // With entries for "A" and "B" and a representation of category "B", the second entry is
    // taken. If a set name was typed twice, the first match wins.
    const auto entry = std::ranges::find(entries, category, &QorCompDispPropsDef::setName);
    // A component without an entry for this category keeps the default properties at its index.
    // This happens when its display questions were cancelled part way.
    if (entry == entries.end())
      continue;
    // The entity and hatch parts are tested separately, so a missing one does not keep the other
    // from being set.
    if (QorDispCompEnt* boundary = props->entityAt(int(j)))
      boundary->setColorIndex(entry->boundaryColor);
    if (QorDispCompHatch* hatch = props->hatchAt(int(j))) {
      hatch->setColorIndex(entry->hatchColor);
      hatch->setPatternType(1);
      hatch->setPatternName(entry->hatchPattern);
      hatch->setScale(entry->hatchScale);
      hatch->setVisible(true);
    }
  }
  props->setCutPlaneHeight(1.0);
  // The move hands the properties over as a base-class pointer and leaves `props` empty, so all
  // its settings have to be made above this line.
  std::unique_ptr<KyDbObject> record = std::move(props);
  KyDbObjectId propsId;
  // The properties need an id before the override can refer to them. If they cannot be added, the
  // style gets no override for this representation.
  if (QorOverride::addToObject(&style, record, propsId) != Kymo::eOk)
    return;
  // `override` is an ordinary variable name here; C++ gives the word its special meaning just
  // after a member function declarator.
  auto override = std::make_unique<QorOverrideDispProps>();
  override->setDispRepId(repId);
  override->setDispPropsId(propsId);
  style.addOverride(std::move(override));
}

} // namespace

void QorUiCmdHardWired::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("-QorStyleInfo", kStyleInfoCommandText, &qorCmdStyleInfo, 0);
}

void qorCmdStyleInfo()
{
  QorKeywordArray keywords(qorTazmirAppName().c_str());
  std::map<std::string, bool (*)()> operations;
  // The prompt and the map are filled from the same row, so a new keyword needs one table entry
  // and no further branch.
  for (const StyleInfoKeyword& k : kStyleInfoKeywords) {
    keywords.add(k.localId, k.global, k.displayId, k.shown, 1);
    operations.emplace(k.global, k.run);
  }
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = qorTazmirLoadString(kStyleInfoPromptText) + list;
  QorUiPrKeyWord prompt(message.c_str(), keywordString.c_str());
  // Cancelling, answering without a keyword, an unknown keyword and an operation returning false
  // each end the command. After a successful listing the prompt comes back.
  while (prompt.acquire() == kQorPromptValue && prompt.keyword()) {
    const auto found = operations.find(prompt.keyword());
    if (found == operations.end() || !found->second())
      break;
  }
}

bool qorListWallStyles()
{
  return listStylesOf<QorDictWallStyle>();
}

bool qorListDoorStyles()
{
  return listStylesOf<QorDictDoorStyle>();
}

bool qorListWindowStyles()
{
  return listStylesOf<QorDictWindowStyle>();
}

bool qorPrintStyleNames(QorDict& dictionary)
{
  std::vector<std::string> names;
  // False is kept for a failed read. An empty dictionary prints nothing and still returns true, so
  // the prompt continues.
  if (dictionary.getNames(names) != Kymo::eOk)
    return false;
  // Case is ignored, so "brick" comes before "Concrete"; a plain comparison would put capitals
  // first.
  std::ranges::sort(names, [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  for (const std::string& name : names)
    kyutPrintf("\n %s", name.c_str());
  return true;
}

bool qorDefineWallStyle()
{
  QorWallStyleDef definition;
  if (!askStyleNameAndDescription(definition.name, definition.description))
    return false;
  // Nothing has been written to the drawing at this point, so a cancel drops just the local
  // definition.
  if (!definition.askComponents())
    return false;
  definition.print();
  definition.createStyle();
  kyutPrintf("%s", kStyleInfoThanks);
  return true;
}

bool QorWallStyleDef::askSetNames()
{
  // The list is emptied at the start and on each cancel, so it holds either a complete set of
  // answers or nothing.
  setNames.clear();
  for (bool more = true; more;) {
    QorUiPrString prompt("Enter set name ", 1);
    std::string set;
    if (!askStyleText(prompt, set)) {
      setNames.clear();
      return false;
    }
    setNames.push_back(set);
    if (!askStyleYes("Enter next set name or ", more)) {
      setNames.clear();
      return false;
    }
  }
  return true;
}

bool QorWallStyleDef::askComponents()
{
  // The set names come first because each component is asked for its display properties once per
  // set.
  if (!askSetNames())
    return false;
  // The prompt objects are built once and used again for each component in the loop.
  QorUiPrStringDef name("Enter component name ", "Unnamed", 1);
  QorUiPrIntDef priority("Priority ", nullptr, kQorNotNegative, 1);
  QorUiPrDoubleDef offset("Edge Offset Base Value ", nullptr, kQorAnyValue, 0.0);
  QorUiPrDoubleDef width("Width ", nullptr, kQorNotNegative, 0.115);
  for (bool more = true; more;) {
    QorWallStyleCompDef component;
    if (!askStyleText(name, component.name) || priority.acquire() != kQorPromptValue)
      return false;
    component.priority = priority.value();
    if (offset.acquire() != kQorPromptValue)
      return false;
    component.edgeOffset = offset.value();
    if (width.acquire() != kQorPromptValue)
      return false;
    component.width = width.value();
    // The result is not needed: a component whose display questions are cancelled is still kept,
    // with the entries completed so far.
    component.askDispProps(setNames);
    components.push_back(std::move(component));
    // A No leaves the loop and keeps the components. Cancelling this question returns false, and
    // the caller drops the whole definition.
    if (!askStyleYes("Add another component ", more))
      return false;
  }
  return !components.empty();
}

bool QorWallStyleCompDef::askDispProps(const std::vector<std::string>& setNames)
{
  QorUiPrIntDef color("  Boundary color ", nullptr, kQorNotNegative, 0);
  QorUiPrStringDef pattern("  Hatch pattern ", "ansi31", 1);
  QorUiPrDoubleDef scale("  Hatch scale ", nullptr, kQorNotNegative, 0.0);
  for (const std::string& set : setNames) {
    kyutPrintf("Input component display properties for %s", set.c_str());
    QorCompDispPropsDef entry;
    entry.setName = set;
    // One integer prompt serves both colours, so its message is set before each use; otherwise the
    // second set would be asked with the hatch text.
    color.setMessage("  Boundary color ");
    if (color.acquire() != kQorPromptValue)
      break;
    entry.boundaryColor = std::uint16_t(color.value());
    color.setMessage("  Hatch color ");
    if (color.acquire() != kQorPromptValue)
      break;
    entry.hatchColor = std::uint16_t(color.value());
    // An entry is stored after its last answer. Cancelling at the scale of the second of three
    // sets keeps the first entry and drops the second and third.
    if (!askStyleText(pattern, entry.hatchPattern) || scale.acquire() != kQorPromptValue)
      break;
    entry.hatchScale = scale.value();
    dispProps.push_back(std::move(entry));
  }
  return !dispProps.empty();
}

void QorWallStyleDef::print() const
{
  kyutPrintf("\nWall style            %s", name.c_str());
  kyutPrintf("\nDescription           %s", description.c_str());
  kyutPrintf("\nComponents information:");
  for (const QorWallStyleCompDef& component : components) {
    kyutPrintf("\n  Name        %s", component.name.c_str());
    kyutPrintf("\n  Priority    %d", component.priority);
    kyutPrintf("\n  Edge Offset %f", component.edgeOffset);
    kyutPrintf("\n  Width       %f", component.width);
    for (const QorCompDispPropsDef& entry : component.dispProps) {
      kyutPrintf("\n  Display properties for %s:", entry.setName.c_str());
      kyutPrintf("\n    Boundary Color   %d", int(entry.boundaryColor));
      kyutPrintf("\n    Hatch Color      %d", int(entry.hatchColor));
      kyutPrintf("\n    Hatch Pattern    %s", entry.hatchPattern.c_str());
      kyutPrintf("\n    Hatch Scale      %f", entry.hatchScale);
    }
  }
}

void QorWallStyleDef::createStyle() const
{
  KyDbDatabase* database = styleInfoDatabase();
  QorDictWallStyle styles(database);
  if (!styles.isValid())
    return;
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return;
  // The representations are matched once for the whole style, since the set names belong to the
  // definition and not to a component.
  const std::vector<KyDbObjectId> matched = styleInfoMatchedReps(*manager, setNames);
  // An existing style is left untouched: this command adds styles and does not replace them.
  if (styles.has(name.c_str())) {
    kyutPrintf("\nWall style \"%s\" already there.", name.c_str());
    return;
  }
  auto made = std::make_unique<QorDbWallStyle>();
  made->setDescription(description.c_str());
  KyDbObjectId id;
  // Ownership of the new style passes to the dictionary here, and the id is the way back to it.
  if (styles.setAt(name.c_str(), std::move(made), &id) != Kymo::eOk)
    return;
  // The style is opened again by id because `made` is empty after the move. Components and
  // overrides are added to the filed object.
  QorDbWallStyle* style = nullptr;
  if (qorOpenWallStyle(style, id, KyDbOpenMode::eForWrite) != Kymo::eOk)
    return;
  // The style tells its components apart by id: each typed one gets the next.
  std::uint16_t nextId = 1;
  for (const QorWallStyleCompDef& definition : components) {
    auto component = std::make_unique<QorWallStyleComp>();
    component->setId(nextId++);
    component->setName(definition.name);
    component->edgeOffset().setBaseValue(definition.edgeOffset);
    component->width().setBaseValue(definition.width);
    component->setPriority(definition.priority);
    style->addComponent(std::move(component));
  }
  // The overrides follow the components and use the same order, so property index 0 belongs to the
  // first component added.
  for (KyDbObjectId repId : matched)
    styleInfoAddOverride(*style, *this, repId);
  // This closes the pointer opened for writing above. An early return added between the two would
  // have to close it too.
  style->close();
}

namespace {

/// The padded name of `index` in `table`, left as it was outside it.
template <std::size_t N>
void styleInfoTableName(const char* const (&table)[N], int width, int index, std::string& name)
{
  // The array size comes from the template argument, so the check follows the table when entries
  // are added.
  if (index < 0 || index >= int(N))
    return;
  name = table[index];
  // Padding lengthens and does not cut: "Rect" grows to 14 characters, and a name longer than
  // `width` keeps its full length.
  name.resize(std::max<std::size_t>(name.size(), std::size_t(width)), ' ');
}

// The position is the shape code handed to `setShapeCode`, so the order matters. The 15 names give
// codes 0 to 14, the range asked for in `QorOpeningStyleDef::ask`.
constexpr const char* kStyleInfoShapes[] = {
    "Rect",         "Round",     "HalfRound", "QuarterRound", "Oval",
    "Arched",       "Trapezoid", "Gothic",    "IsocTriangle", "RightTriangle",
    "PeakPentagon", "Octagon",   "Hexagon",   "Custom",       "Circle"};
// Positions are the codes given to `setType`: "Single" is 1 and "PassThrough" is 17, the `typeMax`
// of doors.
constexpr const char* kStyleInfoDoorTypes[] = {
    "Custom",         "Single",    "Double",       "SingleDhung",    "DoubleDhung",
    "DoubleOpposing", "Uneven",    "UnevenDhung",  "UnevenOpposing", "Bifold",
    "BifoldDouble",   "Pocket",    "DoublePocket", "SlidingDouble",  "SlidingTriple",
    "Overhead",       "Revolving", "PassThrough"};
// Nine names give codes 0 to 8, matching the `typeMax` of windows. The same word can have another
// code than for doors: "PassThrough" is 8 here.
constexpr const char* kStyleInfoWindowTypes[] = {"Custom",     "Picture", "SingleHung",
                                                 "DoubleHung", "Awning",  "Casement",
                                                 "Glider",     "Transom", "PassThrough"};

/// The setters that tell a door's stop and panel from a window's sash and glass.
struct StyleInfoOpeningSetters {
  // The pointers are to members of the common base class, so one type fits both door and window
  // styles.
  Kymo::ErrorStatus (QorDbOpenFillerStyle::*partWidth)(double);
  Kymo::ErrorStatus (QorDbOpenFillerStyle::*partDepth)(double);
  Kymo::ErrorStatus (QorDbOpenFillerStyle::*infillThickness)(double);
};

/// Files the style in the dictionary of its kind, then its standard sizes.
/// What the library makes of each value is its own: the setters' refusals
/// leave its defaults.
template <class Dictionary, class Style>
bool styleInfoCreateOpening(const QorOpeningStyleDef& definition, const char* kindLabel,
                            const StyleInfoOpeningSetters& setters)
{
  Dictionary styles(styleInfoDatabase());
  if (!styles.isValid())
    return false;
  // The name is tested before the style is built, and a taken name counts as a failure, which the
  // caller reports in its own way as well.
  if (styles.has(definition.name.c_str())) {
    kyutPrintf("\n%s style \"%s\" already there.", kindLabel, definition.name.c_str());
    return false;
  }
  auto made = std::make_unique<Style>();
  made->setDescription(definition.description.c_str());
  made->setFrameWidth(definition.frameWidth);
  made->setFrameDepth(definition.frameDepth);
  made->setAutoFrameDepth(definition.autoAdjust != 0);
  (made.get()->*setters.partWidth)(definition.partWidth);
  (made.get()->*setters.partDepth)(definition.partDepth);
  (made.get()->*setters.infillThickness)(definition.infillThickness);
  made->setShapeCode(definition.shape);
  made->setType(definition.type);
  KyDbObjectId id;
  if (styles.setAt(definition.name.c_str(), std::move(made), &id) != Kymo::eOk)
    return false;
  // The standard sizes are attached once the style is filed and has an id, so it is opened again
  // through a guard, which closes it on each return.
  KyDbOpenGuard<QorDbOpenFillerStyle> style(id, KyDbOpenMode::eForWrite);
  KyDbObjectId sizesId;
  // A failed open and a failed attach are folded into one status, so a single test covers both.
  const Kymo::ErrorStatus attached =
      style ? style->attachNewStandardSizes(sizesId) : style.status();
  if (attached != Kymo::eOk) {
    qorTraceErrorStatus(attached);
    return false;
  }
  KyDbOpenGuard<QorStdSizeCollection> collection(sizesId, KyDbOpenMode::eForWrite);
  if (!collection) {
    qorTraceErrorStatus(collection.status());
    return false;
  }
  // The records are appended in the order typed, and the first refusal stops the loop.
  for (const QorStdSizeDef& size : definition.sizes) {
    auto record = std::make_unique<QorStdSizeRecord>(size.width, size.height, size.rise, size.leaf);
    if (const Kymo::ErrorStatus appended = collection->append(record); appended != Kymo::eOk) {
      qorTraceErrorStatus(appended);
      return false;
    }
  }
  return true;
}

/// The labels and operations of one kind of opening style.
struct StyleInfoOpeningKind {
  // Chooses the extra question about adjusting to the wall and the labels of the printed summary.
  bool isDoor;
  // The highest type code accepted. It must stay the last index of the table that `typeName`
  // reads.
  int typeMax;
  const char *partLabel, *infillLabel, *kindLabel;
  QorChoiceNameFn typeName;
  bool (QorOpeningStyleDef::*create)() const;
  /// Tells the user the style could not be filed.
  void (*reportFailure)();
};

void styleInfoDoorFailed()
{
  qorShowWarning("Prepare for crash landing!");
  // Windows `Beep` takes hertz, from 37 up, and milliseconds, and waits for each tone. The four
  // tones hold the command for about 4.5 seconds after the warning is closed.
  for (auto [frequency, duration] : {std::pair{7000, 2000}, {50, 500}, {40, 500}, {37, 1500}})
    Beep(DWORD(frequency), DWORD(duration));
}

void styleInfoWindowFailed()
{
  kyutPrintf("\n**Prepare for crach landing!");
}

bool styleInfoDefineOpening(const StyleInfoOpeningKind& kind)
{
  QorOpeningStyleDef definition;
  // The definition is local, so a cancel anywhere in the questions discards all the answers.
  if (!definition.ask(kind.isDoor, kind.typeMax, kind.partLabel, kind.infillLabel, kind.kindLabel,
                      kind.typeName)) {
    kyutPrintf("%s", kStyleInfoIgnored);
    return false;
  }
  // The inner parentheses are required: a call binds tighter than `.*`, so without them the
  // expression would not compile.
  if (!(definition.*kind.create)()) {
    kind.reportFailure();
    return false;
  }
  definition.print(kind.isDoor);
  kyutPrintf("%s", kStyleInfoThanks);
  return true;
}

} // namespace

void qorShapeName(int index, std::string& name)
{
  styleInfoTableName(kStyleInfoShapes, 14, index, name);
}

void qorDoorTypeName(int index, std::string& name)
{
  styleInfoTableName(kStyleInfoDoorTypes, 16, index, name);
}

void qorWindowTypeName(int index, std::string& name)
{
  styleInfoTableName(kStyleInfoWindowTypes, 14, index, name);
}

bool qorAskDouble(QorUiPrDouble& prompt, const char* message, double& value)
{
  // The message is replaced on each call, which lets one prompt object ask a whole series of
  // numbers. `value` changes just when a number was given.
  prompt.setMessage(message);
  if (prompt.acquire() != kQorPromptValue)
    return false;
  value = prompt.value();
  return true;
}

bool qorAskChoice(const char* message, int min, int max, QorChoiceNameFn name, std::int32_t& index)
{
  // "?" is registered as a keyword, so it returns as a keyword status and not as a number.
  QorUiPrInt prompt(message, "?", kQorInRange);
  prompt.setRange(min, max);
  for (;;) {
    const int status = prompt.acquire();
    if (status == kQorPromptValue) {
      index = prompt.value();
      return true;
    }
    // Any status other than a value or the keyword ends the question and leaves `index` unchanged.
    if (status != kQorPromptKeyword)
      return false;
    // The list covers the accepted range, and the loop then asks again. With `min` 0 and `max` 8,
    // "?" prints nine lines.
    for (int i = min; i <= max; ++i) {
      std::string text;
      name(i, text);
      kyutPrintf("\n%2d. %s", i, text.c_str());
    }
  }
}

bool qorDefineDoorStyle()
{
  // The member order must follow `StyleInfoOpeningKind`. The 17 has to grow with the door table,
  // or new names could not be chosen.
  return styleInfoDefineOpening({true, 17, "Stop", "Panel", "Door", &qorDoorTypeName,
                                 &QorOpeningStyleDef::createDoorStyle, &styleInfoDoorFailed});
}

bool qorDefineWindowStyle()
{
  return styleInfoDefineOpening({false, 8, "Sash", "Glass", "Window", &qorWindowTypeName,
                                 &QorOpeningStyleDef::createWindowStyle, &styleInfoWindowFailed});
}

bool QorOpeningStyleDef::ask(bool isDoor, int typeMax, const char* partLabel,
                             const char* infillLabel, const char* kindLabel,
                             QorChoiceNameFn typeName)
{
  // The texts are built from the labels, so doors ask for "Stop Width" and "Panel Thickness" where
  // windows ask for "Sash Width" and "Glass Thickness".
  const std::string widthText = std::string(partLabel) + " Width";
  const std::string depthText = std::string(partLabel) + " Depth";
  const std::string thicknessText = std::string(infillLabel) + " Thickness";
  char typeText[64];
  std::snprintf(typeText, sizeof typeText, "%s (1-%d) [?]",
                (std::string(kindLabel) + " type").c_str(), typeMax);
  if (!askStyleNameAndDescription(name, description))
    return false;
  // The message given here is replaced before the first question, because `qorAskDouble` sets its
  // own each time.
  QorUiPrDouble real("Frame width", nullptr, kQorAnyValue);
  if (!qorAskDouble(real, "Frame width", frameWidth) ||
      !qorAskDouble(real, "Frame depth", frameDepth))
    return false;
  // Windows are not asked this question, so the value stays 0: the frame depth is not automatic
  // and the summary prints NO.
  autoAdjust = 0;
  if (isDoor) {
    int yes = 0;
    if (qorAskYesNo("Ajust to wall?", yes, 1) != kQorPromptValue)
      return false;
    autoAdjust = yes;
  }
  // The `||` chain asks in order and stops at the first cancel, so no later question appears.
  if (!qorAskDouble(real, widthText.c_str(), partWidth) ||
      !qorAskDouble(real, depthText.c_str(), partDepth) ||
      !qorAskDouble(real, thicknessText.c_str(), infillThickness))
    return false;
  // The limits equal the last index of each name table, which lets an accepted code be printed by
  // name in `print`.
  if (!qorAskChoice("Shape (0-14) [?]", 0, 14, &qorShapeName, shape) ||
      !qorAskChoice(typeText, 0, typeMax, typeName, type))
    return false;
  // The loop starts with `more` set, so at least one size is asked. A size is stored once its four
  // numbers are in, but a cancel here still abandons the whole definition.
  for (int more = 1; more;) {
    QorStdSizeDef size;
    if (!qorAskDouble(real, "Standard size (width)", size.width) ||
        !qorAskDouble(real, "Standard size (height)", size.height) ||
        !qorAskDouble(real, "Standard size (rise)", size.rise) ||
        !qorAskDouble(real, "Standard size (leaf)", size.leaf))
      return false;
    sizes.push_back(size);
    if (qorAskYesNo("More standard sizes?", more, 1) != kQorPromptValue)
      return false;
  }
  return true;
}

void QorOpeningStyleDef::print(bool isDoor) const
{
  std::string shapeName, typeName;
  // The name functions leave the text empty for a code outside their table; the ranges in `ask`
  // keep the codes inside.
  qorShapeName(shape, shapeName);
  (isDoor ? qorDoorTypeName : qorWindowTypeName)(type, typeName);
  kyutPrintf("\nStyle name                  %s", name.c_str());
  kyutPrintf("\nDescription                 %s", description.c_str());
  kyutPrintf("\n  Frame (width/depth)       (%f %f)", frameWidth, frameDepth);
  kyutPrintf("\n  Auto ajust to the wall    %s", autoAdjust ? "YES" : "NO");
  kyutPrintf("\n  %s (width/depth)        (%f %f)", isDoor ? "Stop" : "Sash", partWidth, partDepth);
  kyutPrintf("\n  %s thickness           %f", isDoor ? "Panel" : "Glass", infillThickness);
  kyutPrintf("\n  Shape                     %s", shapeName.c_str());
  kyutPrintf("\n  Type                      %s", typeName.c_str());
  for (const QorStdSizeDef& size : sizes)
    kyutPrintf("\n  Standard sizes            (%f %f %f %f)", size.width, size.height, size.rise,
               size.leaf);
}

bool QorOpeningStyleDef::createDoorStyle() const
{
  // The setters are listed as width, depth and thickness, in the order of
  // `StyleInfoOpeningSetters`. All three share one signature, so a swapped pair would compile and
  // store the values in the wrong places.
  return styleInfoCreateOpening<QorDictDoorStyle, QorDbDoorStyle>(
      *this, "Door",
      {&QorDbOpenFillerStyle::setStopWidth, &QorDbOpenFillerStyle::setStopDepth,
       &QorDbOpenFillerStyle::setDoorThickness});
}

bool QorOpeningStyleDef::createWindowStyle() const
{
  // The template stays the same for windows; the dictionary, the style class, the label and the
  // three setters are what differ from doors.
  return styleInfoCreateOpening<QorDictWindowStyle, QorDbWindowStyle>(
      *this, "Window",
      {&QorDbOpenFillerStyle::setSashWidth, &QorDbOpenFillerStyle::setSashDepth,
       &QorDbOpenFillerStyle::setGlassThickness});
}
