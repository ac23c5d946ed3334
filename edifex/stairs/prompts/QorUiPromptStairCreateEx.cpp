// QorUiPromptStairCreateEx.cpp - the stair create prompt: its point loop per
// shape, the jig that reshapes the working stair at every sample, the turn
// bookkeeping, finishing a stair and the last-used settings.
#include "QorUiPromptStairCreateEx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EdifexApp.h"
#include "KyDbMText.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "QorCoordSystems.h"
#include "QorDbStairStyle.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorGeTolerance.h"
#include "QorPromptMessage.h"
#include "QorRegDefs.h"
#include "QorSpaces.h"
#include "QorStairDisplay.h"
#include "QorStreamKymo.h"

namespace {

// This is the id of the text printed when addStairVertex refuses a point because the path is full.
constexpr unsigned kTooManyVerticesText = 6998;
// Both push factors sit just above one, so a length moved out to its minimum lands slightly past
// it and rounding can't leave it short. With a width of 1000, the end of a U goes to 1000.001.
constexpr double kUPushFactor = 1.000001;
constexpr double kSpiralPushFactor = 1.00001;
constexpr std::uint16_t kJustificationColor = 5;
constexpr std::uint16_t kColorByLayer = 256;

// Compares with the point tolerance instead of exact zero, because the lengths tested here come
// out of subtraction and trigonometry.
bool isZero(double length)
{
  return std::fabs(length) <= KyGeContext::gTol.equalPoint();
}

KyGePoint2d planOf(const KyGePoint3d& point)
{
  return {point.x, point.y};
}

/// What of the laid-out stair lies beyond its style's limits, in words: the
/// ranges a drawing with relaxed limits lets it break, and a flight of more
/// risers than one flight climbs. Empty when nothing does.
std::string beyondLimits(const QorDbStair& stair)
{
  const QorStairLimits limits = stair.limits();
  // The result is a set of bits, one for each range that is broken, so several words can be added
  // for one stair.
  const std::int32_t bits = stair.calculationRules().checkLimits(limits);
  std::string words;
  const auto add = [&words](const std::string& word) {
    words += (words.empty() ? "" : ", ") + word;
  };
  if (bits & QorStairCalculationRules::kRiserRange)
    add("riser height");
  if (bits & QorStairCalculationRules::kTreadRange)
    add("tread");
  if (bits & QorStairCalculationRules::kStairRule)
    add("stair rule");
  // The riser limit holds for a single flight, so the longest flight is compared and not the sum.
  // With a limit of 16, two flights of 10 pass, while one flight of 18 is reported.
  int longest = 0;
  for (int i = 0; i < stair.componentCount(); ++i)
    if (stair.component(i)->kind() == QorStairComponent::kFlight)
      longest = std::max(longest, stair.component(i)->riserCount());
  if (longest > limits.maximumFlightRisers)
    add("a flight of " + std::to_string(longest) + " risers (at most " +
        std::to_string(limits.maximumFlightRisers) + ")");
  return words;
}

/// The stair's own colour, its layer's when by layer.
std::uint16_t colorIndexOf(const QorDbStair& stair)
{
  if (stair.colorIndex() != kColorByLayer)
    return stair.colorIndex();
  // The layer is open for read only while the guard lives. If it can't be opened, the by-layer
  // index itself is returned.
  KyDbOpenGuard<KyDbLayerTableRecord> layer(stair.layerId(), KyDbOpenMode::eForRead);
  return layer ? layer->color().colorIndex() : kColorByLayer;
}

/// One side of the stair, or its centre line, through all its components.
std::vector<KyGePoint3d> stairLine(const QorDbStair& stair, int side)
{
  std::vector<KyGePoint3d> line;
  for (int i = 0; i < stair.componentCount(); ++i) {
    const QorStairComponent& part = *stair.component(i);
    // A negative side selects the walk line. A point equal to the one before it is dropped, so
    // components that meet end to end give one continuous line without zero-length segments.
    for (const KyGePoint2d& p : side < 0                           ? part.walkLine()
                                : side == QorStairComponent::kLeft ? part.getLeftEdge()
                                                                   : part.getRightEdge())
      if (KyGePoint3d q(p.x, p.y, 0.0); line.empty() || !line.back().isEqualTo(q))
        line.push_back(q);
  }
  return line;
}

/// The risers the stair's flights have room for at its tread, up to those
/// its height needs.
int risersWithRoom(const QorDbStair& stair)
{
  const QorStairCalculationRules& rules = stair.calculationRules();
  double walked = 0.0;
  for (int i = 0; i < stair.componentCount(); ++i)
    if (stair.component(i)->kind() == QorStairComponent::kFlight)
      walked += stair.component(i)->walkLength();
  // Written as a negated comparison so that a NaN tread is caught along with zero and negative
  // ones, before the division below.
  if (!(rules.tread() > 0.0))
    return rules.riserCount();
  // The tolerance keeps a flight that is a rounding error short of a whole tread from losing it.
  // At a tread of 270, a walk of 1000 gives 3 treads and a walk of 810 also gives 3.
  const double treads = std::floor((walked + KyGeContext::gTol.equalPoint()) / rules.tread());
  // A flight has one riser more than it has treads, so 3 treads make 4 risers. The minimum is
  // taken while both are doubles, so a very large tread count is cut down before it is converted
  // to int.
  return int(std::min(treads + 1.0, double(rules.riserCount())));
}

void drawLine(QorStreamKymo& stream, const std::vector<KyGePoint3d>& line)
{
  if (line.size() > 1)
    stream.polyline(std::uint32_t(line.size()), line.data());
}

/// The plan's outlines and nosings: lighter to draw at every move than the model.
void drawPlan(QorStreamKymo& stream, const QorDbStair& stair)
{
  const QorStairPlanLines plan = qorStairPlanLines(stair);
  for (const std::vector<KyGePoint2d>& outline : plan.outlines) {
    std::vector<KyGePoint3d> closed;
    for (const KyGePoint2d& p : outline)
      closed.emplace_back(p.x, p.y, 0.0);
    // The outline is closed by repeating its first point, but only if it doesn't already end
    // there.
    if (!closed.empty() && !closed.back().isEqualTo(closed.front()))
      closed.push_back(closed.front());
    drawLine(stream, closed);
  }
  for (const QorStairLine& nosing : plan.treads)
    drawLine(stream, {KyGePoint3d(nosing.left.x, nosing.left.y, 0.0),
                      KyGePoint3d(nosing.right.x, nosing.right.y, 0.0)});
}

/// "n/m" risers, a tread high, ending a quarter tread short of the top
/// riser's left end and running along it.
void drawRiserLabel(QorStreamKymo& stream, const QorDbStair& stair, KyDbDatabase* database)
{
  // Only the first run is labelled. Without risers, or with a top riser line of no length, there
  // is no direction to write along, so nothing is drawn.
  const QorStairRun* run = stair.run(0);
  QorStairLine last;
  if (!run || run->riserCount() <= 0 ||
      run->getRiserLine(run->riserCount() - 1, last) != Kymo::eOk ||
      last.left.isEqualTo(last.right))
    return;
  const double tread = stair.calculationRules().tread();
  const KyGeVector2d tangent = (last.right - last.left).normal();
  // Steps back from the left end against the riser's direction. For a tread of 280 the label ends
  // 70 before the riser starts.
  const KyGePoint2d at = last.left - tangent * (tread / 4.0);
  KyDbMText label;
  label.setDatabaseDefaults(database);
  // A zero or negative tread leaves the text height from the database defaults in place.
  if (tread > 0.0)
    label.setTextHeight(tread);
  label.setDirection(KyGeVector3d(tangent.x, tangent.y, 0.0));
  label.setAttachment(KyDbMText::kBottomRight);
  label.setColorIndex(0); // by block: the stair's
  label.setLocation(KyGePoint3d(at.x, at.y, 0.0));
  // The first number grows as flights are drawn and stops at the second, so a path with room for 4
  // of 16 risers reads "4/16".
  label.setContents(std::to_string(risersWithRoom(stair)) + "/" +
                    std::to_string(stair.calculationRules().riserCount()));
  stream.drawEntity(&label, true);
}

} // namespace

/// The entity the jig drags: never in a drawing, it draws what the prompt
/// shows of the working stair.
class QorStairJigPreviewEntity : public QorUiEntityForPromptCreate {
public:
  // Only the reference is stored here, because the prompt is still being constructed when it makes
  // this entity. The prompt also owns the entity, so the reference stays good while the entity is
  // in that ownership.
  explicit QorStairJigPreviewEntity(const QorUiPromptStairCreateEx& prompt)
      : QorUiEntityForPromptCreate(nullptr), mPrompt(prompt)
  {
  }
  void drawPreview(QorStreamKymo* stream) const override
  {
    if (stream)
      mPrompt.drawPreview(*stream);
  }

private:
  const QorUiPromptStairCreateEx& mPrompt;
};

// A half turn or half landing takes two corners, so types 0 and 1 start at the first mode of their
// pair and recordTurn moves on to the second. Any type not listed becomes a quarter landing.
int qorStairTurnModeOf(int turnType)
{
  switch (turnType) {
  case 0:
    return kQorHalfLandingFirst;
  case 1:
    return kQorHalfTurnFirst;
  case 3:
    return kQorQuarterTurn;
  default:
    return kQorQuarterLanding;
  }
}

// Goes back from mode to type. Both modes of a pair give the same type, so it doesn't matter which
// corner of the pair the path has reached.
int qorStairTurnTypeOf(int turnMode)
{
  switch (turnMode) {
  case kQorQuarterTurn:
    return 3;
  case kQorHalfLandingFirst:
  case kQorHalfLandingSecond:
  case 6:
    return 0;
  case kQorHalfTurnFirst:
  case kQorHalfTurnSecond:
    return 1;
  default:
    return 2;
  }
}

// Turns the mode recorded at each vertex into the code the path shape takes. Only a first mode
// directly followed by its second gives a start and an end code. Quarter modes and an unpaired
// half stay plain. Five vertices whose inner modes are landing first, landing second and quarter
// landing give plain, landing start, landing end, plain, plain.
std::vector<std::int32_t> qorStairPathCodes(const std::vector<int>& turnModes)
{
  const std::size_t n = turnModes.size();
  std::vector<std::int32_t> codes(n, kQorStairPlain);
  // Both corners lie inside the path: its ends are plain.
  for (std::size_t k = 1; k + 2 < n; ++k) {
    const int first = turnModes[k], second = turnModes[k + 1];
    const bool landing = first == kQorHalfLandingFirst && second == kQorHalfLandingSecond;
    const bool turn = first == kQorHalfTurnFirst && second == kQorHalfTurnSecond;
    if (!landing && !turn)
      continue;
    codes[k] = landing ? kQorStairLandingStart : kQorStairTurnStart;
    codes[k + 1] = landing ? kQorStairLandingEnd : kQorStairTurnEnd;
    // Skips the second corner of the pair just coded, so it can't be taken as the start of another
    // pair.
    ++k;
  }
  return codes;
}

QorUiPromptStairCreateEx::QorUiPromptStairCreateEx()
    : QorUiPromptCreateStyleBasedEx("QOR_STAIR_STYLES", QorDbStairStyle::desc()),
      mKeywords(qorEdifexAppName().c_str()),
      mJigPreview(std::make_unique<QorStairJigPreviewEntity>(*this))
{
  struct Row {
    const char* global;
    unsigned localId, displayId;
    int shown;
  };
  // Each row holds the global name, the two text ids and whether the keyword is shown at the
  // start. Radius is the one that starts hidden. The array length is fixed by kKeywordCount, so a
  // row added here needs that constant raised too.
  static constexpr Row kRows[kKeywordCount] = {
      {"SHape", 5726, 5125, 1},  {"STyle", 5731, 5130, 1},        {"Tread", 5732, 5131, 1},
      {"Height", 5720, 5119, 1}, {"Width", 5734, 5133, 1},        {"Justify", 5721, 5120, 1},
      {"Next", 5723, 5122, 1},   {"Flightlength", 5719, 5118, 1}, {"Radius", 5725, 5124, 0},
      {"Match", 5722, 5121, 1},  {"Undo", 5733, 5132, 1},
  };
  for (const Row& row : kRows)
    mKeywords.add(row.localId, row.global, row.displayId, row.shown, 1);
  QorDbStair& stair = *preview();
  stair.setObjectDefaults(database());
  stair.setShape(std::make_unique<QorStairShapeMultiLanding>());
  // Styled from the first, as every stair of the drawing is: the standard
  // style until the settings or a tool name another.
  if (KyDbDatabase* db = database())
    if (QorDictStairStyle styles(db); styles.isValid())
      stair.setStyleId(styles.getStandardRecordId());
}

// Settings ------------------------------------------------------------------

void QorUiPromptStairCreateEx::onPropertyChanged(DISPID id)
{
  // The base class handles the change first, then the working stair is laid out again from the
  // settings.
  QorUiPromptCreateStyleBasedEx::onPropertyChanged(id);
  refreshStair();
}

void QorUiPromptStairCreateEx::prepareSeededObject(const QorDbStair& source, QorDbStair&)
{
  // The qualified name calls the version of takeFrom in QorStairPaletteSettings itself, even if
  // the class of settings() overrides it. The turn mode is derived afterwards because it depends
  // on the turn type just taken over.
  quietly([&] { settings()->QorStairPaletteSettings::takeFrom(source, database()); });
  setTurnModeFromType(turnType());
}

// Brings the working stair in line with the settings: properties first, then the calculation
// rules, then the geometry that depends on both. If some setting can't be applied, the palette is
// made to show the preview's values and the rest still runs.
void QorUiPromptStairCreateEx::refreshStair()
{
  QorDbStair* working = preview();
  if (!working)
    return;
  QorDbStair& stair = *working;
  if (settings()->applyTo(stair, database()) != Kymo::eOk)
    showPreviewValues();
  // A height the style's limits can't climb keeps the rules as they were.
  stair.recalculate(stair.calculationRules().calculationFlags());
  stair.update();
}

void QorUiPromptStairCreateEx::setTurnModeFromType(int type)
{
  mTurnMode = qorStairTurnModeOf(type);
  // A U is treated as a path with its two corners at indexes 1 and 2, and updateU reads index 1 to
  // choose between turn and landing. Every type other than 1 gives a landing. For other shapes the
  // codes are left alone, since recordTurn fills them as points are picked.
  if (shapeCode() == kQorStairShapeU) {
    const bool turn = type == 1;
    mTurnCodes[0] = kQorStairPlain;
    mTurnCodes[1] = turn ? kQorStairTurnStart : kQorStairLandingStart;
    mTurnCodes[2] = turn ? kQorStairTurnEnd : kQorStairLandingEnd;
  }
}

// Gathers the current settings in one record, so that persistSettings can compare them field by
// field with the snapshot.
QorUiPromptStairCreateEx::Values QorUiPromptStairCreateEx::valuesInForce() const
{
  const QorStairCreateSettings& s = *settings();
  const QorDbStair* working = preview();
  if (!working)
    return mSnapshot; // nothing read, nothing changed
  const QorDbStair& stair = *working;
  Values v;
  v.styleName = s.textProperty(kQorStairStyleName);
  v.width = s.realProperty(kQorStairWidth);
  v.height = s.realProperty(kQorStairHeight);
  v.tread = s.realProperty(kQorStairTread);
  v.justification = s.intProperty(kQorStairJustification);
  v.shape = shapeCode();
  // The turn type is read only for shapes that turn, and the winder style only for types 1 and 3.
  // Otherwise both keep the initial values of the record.
  if (v.shape == kQorStairShapeU || v.shape == kQorStairShapeMulti) {
    v.turnType = turnType();
    if (v.turnType == 1 || v.turnType == 3)
      v.winderStyleName = s.textProperty(kQorStairWinderStyleName);
  }
  v.calculationFlags = stair.calculationRules().calculationFlags();
  v.terminateWith = s.intProperty(kQorStairTerminateWith);
  v.radius = s.realProperty(kQorStairRadius);
  v.specifyOnScreen = s.intProperty(kQorStairSpecifyOnScreen) != 0;
  v.arcConstraint = s.intProperty(kQorStairArcConstraint);
  v.clockwise = clockwise();
  v.arcAngle = s.realProperty(kQorStairArcAngle);
  // Bit 4 of the stair's flags carries the top-to-bottom direction. persistSettings sets or clears
  // the same bit when loading.
  v.topToBottom = (stair.flags() & 4) != 0;
  v.treadCountInput = mTreadCountInput;
  return v;
}

void QorUiPromptStairCreateEx::rememberSettings()
{
  // This is the baseline for saving. Call it once the settings are loaded and before the user
  // changes them, or those changes won't be seen as differences.
  mSnapshot = valuesInForce();
}

void QorUiPromptStairCreateEx::persistSettings(bool load)
{
  KyDbDatabase* db = database();
  QorDbStair* working = preview();
  // A prompt seeded from another stair neither loads nor saves here, so the values taken from that
  // stair don't replace the remembered ones.
  if (!db || !working || !seedId().isNull())
    return;
  const QorRegDefsUi registry(db, qorEdifexApp(), registrySection());
  QorStairCreateSettings& s = *settings();
  QorDbStair& stair = *working;
  if (!load) {
    // Against the values the command started with: one set back to its
    // start value is not written again.
    const Values now = valuesInForce();
    const Values& was = mSnapshot;
    if (now.styleName != was.styleName)
      registry.setString("StyleName", now.styleName.c_str());
    // Only a shape that turns says how it turns: a straight or spiral stair
    // leaves the remembered turn for the next U or path.
    const bool turns = now.shape == kQorStairShapeU || now.shape == kQorStairShapeMulti;
    if (turns && now.winderStyleName != was.winderStyleName)
      registry.setString("WinderStyleName", now.winderStyleName.c_str());
    // Each table pairs a registry name with a pointer to the member it stores, so one loop
    // compares and writes all values of a kind. Lengths go through setUnitDouble and have a table
    // of their own.
    const std::pair<const char*, double Values::*> lengths[] = {{"Width", &Values::width},
                                                                {"Height", &Values::height},
                                                                {"Tread", &Values::tread},
                                                                {"Radius", &Values::radius}};
    for (const auto& [name, member] : lengths)
      if (now.*member != was.*member)
        registry.setUnitDouble(name, now.*member);
    const std::pair<const char*, int Values::*> numbers[] = {
        {"JustifyType", &Values::justification},   {"Shape", &Values::shape},
        {"TurnType", &Values::turnType},           {"CalculationFlags", &Values::calculationFlags},
        {"TerminateWith", &Values::terminateWith}, {"ArcConstraint", &Values::arcConstraint}};
    for (const auto& [name, member] : numbers)
      if (now.*member != was.*member && (turns || member != &Values::turnType))
        registry.setInt(name, now.*member);
    const std::pair<const char*, bool Values::*> switches[] = {
        {"SpecifyOnScreen", &Values::specifyOnScreen},
        {"Clockwise", &Values::clockwise},
        {"TopToBottom", &Values::topToBottom},
        {"DirectionAndTreadCount", &Values::treadCountInput}};
    for (const auto& [name, member] : switches)
      if (now.*member != was.*member)
        registry.setBool(name, now.*member);
    if (now.arcAngle != was.arcAngle)
      registry.setDouble("ArcAngle", now.arcAngle);
    return;
  }
  const bool imperial = registry.isImperial();
  // Picks the default that suits the drawing's units: a tread falls back to 11 in an imperial
  // drawing and to 270 otherwise.
  const auto length = [&](const char* name, double inches, double millimetres) {
    return registry.getUnitDouble(name, imperial ? inches : millimetres);
  };
  KyDbObjectId style;
  const std::string styleName =
      registry.getString("StyleName", s.textProperty(kQorStairStyleName).c_str());
  // A remembered style that this drawing doesn't have is ignored, and the stair keeps the style it
  // already has.
  if (qorRecordNamed<QorDictStairStyle>(db, styleName, style) == Kymo::eOk && !style.isNull())
    stair.setStyleId(style);
  const int shape = registry.getInt("Shape", kQorStairShapeMulti);
  // The shape is stored before the turn type because setTurnModeFromType asks for the current
  // shape to decide whether to fill the corner codes of a U.
  s.putInt(kQorStairShape, shape);
  if (shape == kQorStairShapeU || shape == kQorStairShapeMulti) {
    const int type = registry.getInt("TurnType", 0);
    setTurnType(type);
    setTurnModeFromType(type);
    if (type == 1 || type == 3)
      s.putTextProperty(kQorStairWinderStyleName, registry.getString("WinderStyleName", ""));
  }
  s.putProperty(kQorStairWidth, CComVariant(length("Width", 44.0, 1000.0)));
  // The rules are changed in a copy and handed back, so everything in them except the flags is
  // preserved.
  QorStairCalculationRules rules = stair.calculationRules();
  rules.setCalculationFlags(registry.getInt("CalculationFlags", 0x21));
  stair.setCalculationRules(rules);
  s.putProperty(kQorStairHeight, CComVariant(length("Height", 120.0, 2680.0)));
  s.putProperty(kQorStairTread, CComVariant(length("Tread", 11.0, 270.0)));
  s.putInt(kQorStairJustification, registry.getInt("JustifyType", QorDbStair::kCentre));
  s.putInt(kQorStairHorizontalOrientation, registry.getBool("Clockwise", true) ? 1 : 0);
  s.putInt(kQorStairArcConstraint, registry.getInt("ArcConstraint", 0));
  // The angle is kept in radians, so the default of 25 degrees is about 0.436.
  s.putProperty(kQorStairArcAngle,
                CComVariant(registry.getDouble("ArcAngle", 25.0 * std::numbers::pi / 180.0)));
  s.putProperty(kQorStairRadius, CComVariant(length("Radius", 54.0, 1500.0)));
  const bool topToBottom = registry.getBool("TopToBottom", false);
  // The direction is held twice, as a flag on the stair and as a palette property, and both must
  // be set to agree.
  stair.setFlags(topToBottom ? stair.flags() | 4 : stair.flags() & ~4);
  s.putInt(kQorStairVerticalOrientation, topToBottom ? 1 : 0);
  s.putInt(kQorStairTerminateWith, registry.getInt("TerminateWith", QorDbStair::kRiser));
  mTreadCountInput = registry.getBool("DirectionAndTreadCount", false);
  // On the palette, where the Radius keyword and the jig both look.
  s.putInt(kQorStairSpecifyOnScreen, registry.getBool("SpecifyOnScreen", false) ? 1 : 0);
  // Comes last, so that the stair is laid out from the complete set of loaded values.
  refreshStair();
}

// The point loop ------------------------------------------------------------

template <class Shape> Shape& QorUiPromptStairCreateEx::shapeOfKind(QorDbStair& stair)
{
  // A shape of the right kind is kept with all its values. Otherwise a new one replaces it and
  // takes only the width from the settings, and a width that isn't a finite number is left out.
  if (!Shape::cast(stair.shape())) {
    auto made = std::make_unique<Shape>();
    if (const double width = settings()->realProperty(kQorStairWidth); std::isfinite(width))
      made->setWidth(width);
    stair.setShape(std::move(made));
  }
  // The stair owns the shape, so the reference is good only until the next setShape, which the
  // update methods call at each sample.
  return *Shape::cast(const_cast<QorStairShape*>(stair.shape()));
}

// Starts the point loop for the current shape again and again until one returns 0. A result of 1
// means a stair was finished and 3 that the shape changed. Either way the next pass reads the
// shape afresh and begins without points.
int QorUiPromptStairCreateEx::doPrompt()
{
  if (!preview())
    return 0;
  setTurnModeFromType(turnType());
  for (;;) {
    const int shape = shapeCode();
    if (shape < 0)
      return 0;
    mPicked.clear();
    mFlights.clear();
    int result = 0;
    if (shape == kQorStairShapeMulti || shape == kQorStairShapeStraight)
      result = loopPath(shape == kQorStairShapeStraight);
    else if (shape == kQorStairShapeU)
      result = loopU();
    else if (shape == kQorStairShapeSpiral)
      result = loopSpiral();
    else {
      // A shape code that no loop handles is replaced by the U, and the result of 3 sends control
      // round again to run it.
      settings()->putInt(kQorStairShape, kQorStairShapeU);
      result = 3;
    }
    if (result == 0)
      return 3;
  }
}

int QorUiPromptStairCreateEx::loopPath(bool straight)
{
  // Straight stairs use the same shape class as paths. mStraight is what makes them end at their
  // second point.
  shapeOfKind<QorStairShapeMultiLanding>(*preview());
  mStraight = straight;
  if (!straight) {
    // The previous path may have stopped between the two corners of a half turn. The second mode
    // directly follows the first, so one step down makes the new path begin with a whole pair.
    if (mTurnMode == kQorHalfLandingSecond || mTurnMode == kQorHalfTurnSecond)
      --mTurnMode;
    setTurnType(qorStairTurnTypeOf(mTurnMode));
  }
  int result = acquireStairPoint(kPointStep);
  while (result == 1) {
    // Each accepted point is followed by a rebuild, which also decides whether the path is now
    // long enough for the stair. A single point can't complete it, so at least one more is asked
    // for.
    rebuildStairPath();
    if (mRunComplete) {
      finishStair();
      return 1;
    }
    // The next point is measured from the rebuilt end of the path, which may differ from the
    // cursor position: with tread count input the flight is cut to whole treads.
    if (!mPicked.empty())
      mBase = toWorld(mPicked.back());
    result = acquireStairPoint(kNextPointStep);
  }
  return result;
}

int QorUiPromptStairCreateEx::loopU()
{
  shapeOfKind<QorStairShapeU>(*preview());
  const int type = turnType();
  // Type 4 is read as type 0 here, so the mode becomes a half landing and not the quarter landing
  // that unlisted types get.
  setTurnModeFromType(type == 4 ? 0 : type);
  // Any result other than 1 skips the remaining steps and goes straight up to doPrompt.
  int result = acquireStairPoint(kPointStep);
  if (result == 1)
    result = acquireStairPoint(kNextPointStep);
  if (result == 1)
    finishStair();
  return result;
}

int QorUiPromptStairCreateEx::loopSpiral()
{
  shapeOfKind<QorStairShapeSpiral>(*preview());
  // The centre is picked first because it becomes the origin of the local frame in which the
  // radius is measured.
  int result = acquireStairPoint(kCentreStep);
  if (result == 1)
    result = acquireStairPoint(kPointStep);
  if (result == 1)
    finishStair();
  return result;
}

// Runs the drag until it yields something the loops can act on. It returns 1 for a point, 0 when
// the user ends or cancels or the shape can't be read, 3 when the shape was changed, or the answer
// of a keyword. A keyword answer of 2 means stay at this step and ask again.
int QorUiPromptStairCreateEx::acquireStairPoint(int step)
{
  const int shape = shapeCode();
  if (shape < 0)
    return 0;
  setupStepPrompt(step);
  // Kept so that a change of turn type on the palette during the drag can be noticed and the turn
  // mode derived again.
  const int type = turnType();
  for (;;) {
    const DragStatus status = drag();
    if (status == kCancel || status == kNull)
      return 0;
    if (status == kModeless) {
      const int now = shapeCode();
      if (now < 0)
        return 0;
      // Another shape needs another loop and other steps, so the points so far are given up and
      // doPrompt starts over. A shape that turns begins with turn type 0.
      if (now != shape) {
        if (now == kQorStairShapeU || now == kQorStairShapeMulti) {
          setTurnType(0);
          setTurnModeFromType(0);
        }
        return 3;
      }
      if (turnType() != type)
        setTurnModeFromType(turnType());
      setupStepPrompt(mStep);
      continue;
    }
    if (status > 0) {
      const int answer = onJigKeyword(status);
      if (answer != 2)
        return answer;
      setupStepPrompt(mStep);
      continue;
    }
    if (status != kNormal) {
      setupStepPrompt(mStep);
      continue;
    }
    break;
  }
  // The host may end a drag on a sample it was told had not changed.
  update();
  // The first point defines the local frame, and this must happen before addStairVertex converts
  // the point with it.
  if (mPicked.empty() && mFlights.empty())
    setUpLocalFrame(mLastSample);
  // For the second point of a straight stair the cursor gives only the direction; straightEnd
  // supplies the length.
  const KyGePoint3d point =
      shape == kQorStairShapeStraight && !mPicked.empty() ? straightEnd() : mLastSample;
  // A refused point still leads to a return of 1. The path loop then rebuilds the path it already
  // had and asks once more.
  if (addStairVertex(point, mBase)) {
    mBase = mLastSample;
    // The new vertex gets the turn mode in force, under its own index. The first vertex is left
    // out because a path can't turn at its start.
    if ((shape == kQorStairShapeMulti || shape == kQorStairShapeStraight) && mFlights.size() > 1)
      recordTurn(int(mFlights.size()) - 1);
  }
  return 1;
}

// Puts the origin at the point with the axes of the user coordinate system. The two matrices and
// the stair's own coordinate system must change together, because points are stored in local
// coordinates and drawn through the stair's system.
void QorUiPromptStairCreateEx::setUpLocalFrame(const KyGePoint3d& point)
{
  const KyDbDatabase* db = database();
  mLocalToWorld.setCoordSystem(point, qorGetUcsXAxis(db).normal(), qorGetUcsYAxis(db).normal(),
                               qorGetUcsZAxis(db).normal());
  mWorldToLocal = mLocalToWorld.inverse();
  preview()->setEcs(mLocalToWorld);
}

KyGePoint3d QorUiPromptStairCreateEx::toLocal(const KyGePoint3d& world) const
{
  KyGePoint3d local = world;
  local.transformBy(mWorldToLocal);
  local.z = 0.0; // onto the stair's plane along its normal
  return local;
}

// Adds one point to the data of the current shape and returns whether anything was added. U and
// spiral keep plain points, while paths also keep a flight entry from which rebuildStairPath
// derives the points again.
bool QorUiPromptStairCreateEx::addStairVertex(const KyGePoint3d& point, const KyGePoint3d& base)
{
  const KyGePoint3d q = toLocal(point);
  const int shape = shapeCode();
  if (shape == kQorStairShapeU || shape == kQorStairShapeSpiral) {
    mPicked.push_back(q);
    return true;
  }
  if (int(mFlights.size()) >= kMaximumVertices) {
    qorPrintMessage(qorEdifexAppName(), kTooManyVerticesText);
    return false;
  }
  // With tread count input, a later point is stored as a unit direction and a number of risers,
  // not as a position. mPicked isn't touched here, because the position follows in
  // rebuildStairPath.
  if (shape == kQorStairShapeMulti && mTreadCountInput && !mPicked.empty()) {
    const KyGeVector3d v = q - toLocal(base);
    if (v.isZeroLength())
      return false;
    // The entry is added before its risers are known, since turnAllowance needs its direction to
    // work out the turn from the flight before it. The 3 is replaced just below.
    mFlights.push_back({false, KyGePoint3d::kOrigin + v.normal(), 3});
    const double tread = settings()->realProperty(kQorStairTread);
    const double length = v.length() - turnAllowance(mFlights.size() - 1);
    // Counts whole treads and adds one riser, with at least one riser in all. A length of 1000 at
    // a tread of 270 gives 4 risers, which rebuildStairPath turns back into 3 treads, or 810.
    mFlights.back().risers = std::max(1, int(std::floor(length / tread)) + 1);
    return true;
  }
  // A point on top of the last one would make a flight without length or direction.
  if (!mPicked.empty() && q.isEqualTo(mPicked.back()))
    return false;
  mPicked.push_back(q);
  mFlights.push_back({true, q, 0});
  return true;
}

// Stores the mode for vertex k, then switches to the other half of a pair, so half turns alternate
// by themselves. Starting from landing first, vertices 1, 2 and 3 get first, second, first, and
// qorStairPathCodes joins 1 and 2. Quarter modes stay as they are.
void QorUiPromptStairCreateEx::recordTurn(int k)
{
  if (k < 0 || k >= kMaximumVertices)
    return;
  mTurnCodes[std::size_t(k)] = mTurnMode;
  if (mTurnMode == kQorHalfLandingFirst || mTurnMode == kQorHalfTurnFirst)
    ++mTurnMode;
  else if (mTurnMode == kQorHalfLandingSecond || mTurnMode == kQorHalfTurnSecond)
    --mTurnMode;
}

// Gives the length that the turns at both ends of flight i take from it. addStairVertex subtracts
// it before counting treads, and rebuildStairPath adds it back, so the two must use the same rule.
double QorUiPromptStairCreateEx::turnAllowance(std::size_t i) const
{
  const double width = settings()->realProperty(kQorStairWidth);
  const int justification = settings()->intProperty(kQorStairJustification, 1);
  // An entry made by tread count already holds its direction, measured from the origin; a picked
  // one is compared with the entry before it.
  const auto direction = [&](std::size_t k) {
    const KyGePoint3d& p = mFlights[k].point;
    return mFlights[k].picked && k > 0 ? mFlights[k].point - mFlights[k - 1].point
                                       : p - KyGePoint3d::kOrigin;
  };
  const auto allowance = [&](const KyGeVector3d& a, const KyGeVector3d& b) {
    if (a.isZeroLength() || b.isZeroLength())
      return 0.0;
    double theta = a.angleTo(b, KyGeVector3d::kZAxis);
    // The angle runs counterclockwise from 0 to a full circle, so anything above half a circle is
    // a turn to the right. Both cases give half of the actual turn: 90 degrees gives 45, and 270
    // gives 180 - 135 = 45 as well.
    const double alpha = theta <= std::numbers::pi ? theta / 2.0 : std::numbers::pi - theta / 2.0;
    // This is the distance from the justified line to the inner edge of the turn. For a left turn
    // of 90 degrees and a width of 1000, the allowance is 500 when centred, 0 when justified left
    // and 1000 when justified right.
    const double side = justification == QorDbStair::kCentre ? width / 2.0
                        : (justification == QorDbStair::kLeft) == (theta <= std::numbers::pi)
                            ? 0.0
                            : width;
    return std::tan(alpha) * side;
  };
  double total = 0.0;
  if (i + 1 < mFlights.size())
    total += allowance(direction(i), direction(i + 1));
  // The first flight ends at index 1, so only from index 2 on is there a turn at the start of a
  // flight.
  if (i >= 2)
    total += allowance(direction(i - 1), direction(i));
  return total;
}

void QorUiPromptStairCreateEx::rebuildStairPath()
{
  // Cleared first, so that each early return below leaves the path incomplete and loopPath goes on
  // asking for points.
  mRunComplete = false;
  QorDbStair& stair = *preview();
  const double tread = stair.calculationRules().tread();
  if (!mFlights.empty()) {
    // The points are derived anew from the flights each time, so a change to tread, width or
    // justification moves every flight that was given by risers.
    mPicked.assign(1, mFlights.front().point);
    for (std::size_t i = 1; i < mFlights.size(); ++i) {
      if (mFlights[i].picked) {
        mPicked.push_back(mFlights[i].point);
        continue;
      }
      double along = turnAllowance(i) + (mFlights[i].risers - 1) * tread;
      // One riser without any turn allowance comes to no length at all, so a default length keeps
      // the two vertices apart.
      if (isZero(along))
        along = qorDefaultLength;
      mPicked.push_back(mPicked.back() + (mFlights[i].point - KyGePoint3d::kOrigin) * along);
    }
  }
  if (mPicked.size() < 2)
    return;
  // Vertices without a recorded code keep 0 here, which matters only if there are more points than
  // stored codes.
  std::vector<int> modes(mPicked.size());
  for (std::size_t i = 0; i < modes.size() && i < mTurnCodes.size(); ++i)
    modes[i] = mTurnCodes[i];
  const std::vector<std::int32_t> codes = qorStairPathCodes(modes);
  std::vector<QorStairShapeMultiLanding::Vertex> path;
  for (std::size_t i = 0; i < mPicked.size(); ++i)
    path.push_back({planOf(mPicked[i]), codes[i]});
  // A new shape is filled and handed over whole. If any of the three calls fails, the stair
  // doesn't count as complete.
  auto shape = std::make_unique<QorStairShapeMultiLanding>();
  shape->setWidth(stair.getWidth());
  if (shape->setPath(path) != Kymo::eOk || stair.setShape(std::move(shape)) != Kymo::eOk ||
      stair.update() != Kymo::eOk)
    return;
  // All components count towards the walked length, landings included. The tolerance lets a path
  // that meets the required length exactly count as complete.
  double walked = 0.0;
  for (int i = 0; i < stair.componentCount(); ++i)
    walked += stair.component(i)->walkLength();
  // A straight stair runs its whole length from its second point on.
  mRunComplete = mStraight || walked + KyGeContext::gTol.equalPoint() > stair.requiredLength();
}

// The jig -------------------------------------------------------------------

KyEdJig::DragStatus QorUiPromptStairCreateEx::sampler()
{
  setKeywordList(mJigKeywords.c_str());
  KyGePoint3d point;
  DragStatus status;
  // The first point has no base to draw a rubber band from or to apply ortho mode to, so those
  // come in only from the second point on.
  if (mPicked.empty()) {
    setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates | kAnyBlankTerminatesInput);
    status = acquirePoint(point);
  } else {
    setUserInputControls(kGovernedByOrthoMode | kNullResponseAccepted | kAccept3dCoordinates |
                         kAnyBlankTerminatesInput);
    status = acquirePoint(point, mBase);
  }
  // A keyword, cancel or empty answer leaves mLastSample as it was, so the preview stays at the
  // last real point.
  if (status != kNormal)
    return status;
  if (point.isEqualTo(mLastSample))
    return kNoChange;
  mLastSample = point;
  return kNormal;
}

// Reshapes the working stair to the last sample. The jig calls it during a drag, and
// acquireStairPoint calls it once more after the drag ends.
bool QorUiPromptStairCreateEx::update()
{
  QorDbStair* stair = preview();
  if (!stair)
    return false;
  bool changed = false;
  switch (shapeCode()) {
  case kQorStairShapeU:
    changed = updateU(*stair);
    break;
  case kQorStairShapeSpiral:
    changed = updateSpiral(*stair);
    break;
  case kQorStairShapeMulti:
  case kQorStairShapeStraight:
    changed = updatePath(*stair);
    break;
  default:
    break;
  }
  return changed;
}

bool QorUiPromptStairCreateEx::updateU(QorDbStair& stair)
{
  QorStairShapeU* u = QorStairShapeU::cast(const_cast<QorStairShape*>(stair.shape()));
  if (!u)
    return true;
  // Until the first point is picked, the frame moves with the cursor, so the stair hangs on it
  // with its start at the local origin.
  if (mPicked.empty())
    setUpLocalFrame(mLastSample);
  const KyGePoint2d a = mPicked.empty() ? KyGePoint2d(0.0, 0.0) : planOf(mPicked.front());
  KyGePoint2d b = planOf(toLocal(mLastSample));
  KyGeVector2d d = b - a;
  // With the cursor on the start point there is no direction, so the local X axis is used. This is
  // also the case throughout the first step.
  d = d.isZeroLength() ? KyGeVector2d(1.0, 0.0) : d.normal();
  const double width = stair.getWidth();
  // The second flight needs a width of room beside the first.
  if (a.distanceTo(b) < width)
    b = a + d * (width * kUPushFactor);
  // Starting from a copy keeps the values of the shape that aren't set here.
  auto shape = std::make_unique<QorStairShapeU>(*u);
  shape->setStartPoint(a);
  shape->setEndPoint(b);
  shape->setHorizontalOrientation(clockwise() ? 1 : 0);
  // The choice comes from the corner codes that setTurnModeFromType fills for a U, so they must be
  // set before the drag.
  shape->setTurnType(mTurnCodes[1] == kQorStairTurnStart ? QorStairShapeU::kHalfTurn
                                                         : QorStairShapeU::kHalfLanding);
  shape->setWidth(width);
  if (stair.setShape(std::move(shape)) == Kymo::eOk)
    stair.update();
  return true;
}

bool QorUiPromptStairCreateEx::updateSpiral(QorDbStair& stair)
{
  const QorStairShapeSpiral* spiral = QorStairShapeSpiral::cast(stair.shape());
  if (!spiral)
    return false;
  const QorStairCreateSettings& s = *settings();
  const double width = stair.getWidth();
  if (mPicked.empty())
    setUpLocalFrame(mLastSample);
  const KyGePoint3d p0 = mPicked.empty() ? KyGePoint3d::kOrigin : mPicked.front();
  const KyGePoint3d p1 = toLocal(mLastSample);
  const int justification = s.intProperty(kQorStairJustification, 1);
  // The radius is given on the justified line, while the shape is built with the radius of its
  // centre line, which lies half a width away. Clockwise stairs have left and right the other way
  // round, so the sign flips.
  double offset = justification == QorDbStair::kLeft    ? width / 2.0
                  : justification == QorDbStair::kRight ? -width / 2.0
                                                        : 0.0;
  if (clockwise())
    offset = -offset;
  const double radius = s.realProperty(kQorStairRadius) + offset;
  const int constraint = s.intProperty(kQorStairArcConstraint);
  // With the cursor on the centre there is neither direction nor distance, so the X axis and the
  // radius from the settings stand in.
  KyGeVector2d along = planOf(p1) - planOf(p0);
  const double length = along.isZeroLength() ? radius : along.length();
  along = along.isZeroLength() ? KyGeVector2d(1.0, 0.0) : along.normal();
  // The radius from the settings holds unless the point step changes it. With an arc constraint of
  // 0, that step also keeps it above half the width: a width of 1000 allows nothing under 500.005.
  double used = radius;
  if (mStep == kPointStep) {
    // The cursor sets the radius only if the user asked for that and no arc constraint applies.
    // Otherwise it only turns the start of the stair round the centre.
    if (s.intProperty(kQorStairSpecifyOnScreen) != 0 && constraint == 0) {
      used = p0.distanceTo(p1) + offset;
      // A radius of zero isn't written to the settings; the plain distance is used for this sample
      // instead.
      if (!isZero(used))
        quietly([&] { settings()->putProperty(kQorStairRadius, CComVariant(used)); });
      else
        used = length;
    }
    // The inner edge needs room round the centre.
    if (constraint == 0 && (used < width / 2.0 || isZero(used - width / 2.0)))
      used = width / 2.0 * kSpiralPushFactor;
  } else if (mStep != kCentreStep) {
    return false;
  }
  auto shape = std::make_unique<QorStairShapeSpiral>(*spiral);
  shape->setWidth(width);
  // The centre is the local origin, because the frame was set up at the centre point.
  shape->setCenter({0.0, 0.0});
  shape->setStartPoint(KyGePoint2d(0.0, 0.0) + along * used);
  shape->setRadius(used);
  shape->setArcConstraint(constraint);
  shape->setArcAngle(s.realProperty(kQorStairArcAngle));
  shape->setHorizontalOrientation(clockwise() ? 1 : 0);
  if (stair.setShape(std::move(shape)) == Kymo::eOk)
    stair.update();
  return true;
}

// Shows the path as if the cursor position had been picked, then takes that point out again. The
// stair keeps the trial shape, while the lists go back to the points really picked.
bool QorUiPromptStairCreateEx::updatePath(QorDbStair& stair)
{
  const std::size_t n = mFlights.size();
  const std::size_t picked = mPicked.size();
  const double tread = stair.calculationRules().tread();
  if (n > 0) {
    addStairVertex(mStraight ? straightEnd() : mLastSample, mBase);
  } else {
    // Before the first point, a stub one tread long along the X axis gives the shape the two
    // vertices it needs to be drawn.
    setUpLocalFrame(mLastSample);
    mPicked.push_back(toLocal(mLastSample));
    mPicked.push_back(mPicked.back() + KyGeVector3d::kXAxis * tread);
    mFlights.push_back({true, mPicked[0], 0});
    mFlights.push_back({true, mPicked[1], 0});
  }
  rebuildStairPath();
  // The rebuild has refilled mPicked to match the trial flights, so both lists must be cut back.
  // The minimum makes sure that the resize never adds points.
  mFlights.resize(n);
  mPicked.resize(std::min(picked, mPicked.size()));
  return true;
}

// Finds the end of a straight stair in the direction of the cursor. It needs a first point in
// mPicked, and both callers ask for it only when there is one.
KyGePoint3d QorUiPromptStairCreateEx::straightEnd() const
{
  const QorDbStair& stair = *preview();
  const double tread = stair.calculationRules().tread();
  KyGeVector3d dir = toLocal(mLastSample) - mPicked.back();
  dir = dir.isZeroLength() ? KyGeVector3d::kXAxis : dir.normal();
  double length = stair.calculationRules().runLength();
  // The ending adds to the run. With a run of 4050 and a tread of 270, ending on a tread gives
  // 4320 and ending on a landing gives 4860.
  if (stair.terminateWith() == QorDbStair::kTread)
    length += tread;
  else if (stair.terminateWith() == QorDbStair::kLanding)
    length += 3.0 * tread; // a landing of three treads
  // Never shorter than the stair requires. The result goes back in world coordinates because
  // addStairVertex converts its point to local ones.
  length = std::max(length, stair.requiredLength());
  return toWorld(mPicked.back() + dir * length);
}

// Draws the working stair in its own colour and local coordinates. Every colour or transform
// pushed on the stream has to be popped on each way out, in reverse order.
void QorUiPromptStairCreateEx::drawPreview(QorStreamKymo& stream) const
{
  const QorDbStair* stair = preview();
  stream.pushColorIndex(stair ? colorIndexOf(*stair) : kColorByLayer);
  const auto* path = stair ? QorStairShapeMultiLanding::cast(stair->shape()) : nullptr;
  // A path with a single vertex has no flight to draw. For other shapes the cast gives null and
  // this test doesn't apply.
  if (!stair || (path && path->vertices().size() <= 1)) {
    stream.popColor();
    return;
  }
  KyGeMatrix3d localToWorld;
  stair->getEcs(localToWorld);
  if (stream.pushModelTransform(localToWorld) != Kymo::eOk) {
    stream.popColor();
    return;
  }
  const int justification = settings()->intProperty(kQorStairJustification, QorDbStair::kCentre);
  // Maps the justification to the side numbers stairLine takes, where -1 is the walk line.
  const int justified = justification == QorDbStair::kLeft    ? QorStairComponent::kLeft
                        : justification == QorDbStair::kRight ? QorStairComponent::kRight
                                                              : -1;
  stream.pushColorIndex(kJustificationColor);
  drawLine(stream, stairLine(*stair, justified));
  stream.popColor();
  // The two lines that aren't the justified one follow in the stair's colour, so no line is drawn
  // twice.
  for (const int side : {int(QorStairComponent::kLeft), -1, int(QorStairComponent::kRight)})
    if (side != justified)
      drawLine(stream, stairLine(*stair, side));
  drawPlan(stream, *stair);
  const int shape = shapeCode();
  if (shape == kQorStairShapeMulti || shape == kQorStairShapeStraight)
    drawRiserLabel(stream, *stair, database());
  stream.popModelTransform();
  stream.popColor();
}

// Finishing -----------------------------------------------------------------

int QorUiPromptStairCreateEx::finishStair()
{
  QorDbStair* working = preview();
  if (!working)
    return 0;
  // A copy goes into the drawing, so the working stair remains with the prompt for the next one.
  auto made = std::make_unique<QorDbStair>();
  if (copyElement(*working, *made, database()) != Kymo::eOk)
    return 0;
  made->recalculate(made->calculationRules().calculationFlags());
  made->update();
  // Placed as drawn all the same: the user decides what to change.
  const std::string beyond = beyondLimits(*made);
  // The limits were checked just above because the stair is moved away in the next call and can't
  // be asked afterwards. The warning is printed only once the stair has been added.
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(made), id) != Kymo::eOk)
    return 1; // said so; the command goes on
  if (!beyond.empty())
    kyutPrintf("\nWarning: the stair lies beyond its style's limits: %s.", beyond.c_str());
  mCreated.push_back(id);
  // Settings are saved after each stair, so they are kept even if the user cancels the next one.
  persistSettings(false);
  // The corners of the finished path mustn't carry over to the next. A U needs its codes filled
  // again at once, since updateU reads them.
  mTurnCodes.fill(0);
  if (shapeCode() == kQorStairShapeU)
    setTurnModeFromType(turnType());
  return 1;
}
