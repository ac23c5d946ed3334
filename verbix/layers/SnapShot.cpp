// SnapShot.cpp - layer-state snapshots in the drawing and in files.
#include "SnapShot.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "KyAfxWnd.h"
#include "KyComBase.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyFileIO.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyWinUserTypes.h"
#include "LayerManagerStore.h"
#include "QorCommandSending.h"
#include "QorLayerRecordName.h"
#include "QorLayerShadowLayerTable.h"
#include "QorLayerTexts.h"
#include "QorSameText.h"

// Takes a copy of the states of a drawing's layers, keeps it under a name as a record in the
// drawing, and carries it to and from list, comma, archive and drawing files. Serialize defines
// the form that drawing records and archive files share, with the name first so that
// QorLayerQdfSnapshots can list names without reading states. The text readers build snapshots
// through Scanner and hand them over only when the whole text has been read. Imported snapshots
// are tied to the target drawing before they are saved, since a drawing import takes them from a
// temporary database.
IMPLEMENT_SERIAL(SnapShot, CObject, VERSIONABLE_SCHEMA | SnapShot::kSchema)

namespace {
constexpr unsigned kReplaceSnapshot = 11549;
constexpr unsigned kMissingReferenceLayers = 11550;
constexpr unsigned kImportFailed = 11904;
constexpr unsigned kNotASymbolName = 11905;
constexpr unsigned kListType = 11908;
constexpr unsigned kCommaType = 11909;
constexpr unsigned kArchiveType = 11910;
constexpr unsigned kCsvType = 11920;
constexpr UINT kSnapshotGrowBytes = 8192;
constexpr int kMaxReportedLayers = 4;

bool isType(const std::string& type, unsigned id)
{
  // The type is compared with a text from the resources, so the accepted words follow the library.
  return qorSameText(type, qorLayerText(id));
}

bool colorDependentPlotStyles(KyDbDatabase* database)
{
  // Without a database the answer is true, and the writers then put F in place of a plot style.
  return !database || !database->plotStyleMode();
}

/// Reads text the way formatted input does: a blank in a pattern takes any
/// run of white space, numbers are checked against the range of `int`.
class Scanner {
public:
  // Only a view is held, so the text must outlive the scanner.
  explicit Scanner(std::string_view text) : mText(text) {}
  std::size_t position() const { return mPosition; }
  void rewind(std::size_t position) { mPosition = position; }
  bool atEnd() const { return mPosition >= mText.size(); }
  void skipSpace()
  {
    while (!atEnd() && std::isspace(static_cast<unsigned char>(mText[mPosition])))
      ++mPosition;
  }
  bool literal(std::string_view pattern)
  {
    // A failed match leaves the position where it stopped, so a caller with an alternative must
    // note position() first and rewind. A blank may also match nothing: the pattern " , " fits a
    // bare comma.
    for (char c : pattern) {
      if (c == ' ') {
        skipSpace();
        continue;
      }
      if (atEnd() || mText[mPosition] != c)
        return false;
      ++mPosition;
    }
    return true;
  }
  /// Up to `max` characters other than `stop`; at least one unless `allowEmpty`.
  bool until(char stop, std::size_t max, std::string& out, bool allowEmpty = false)
  {
    const std::size_t start = mPosition;
    // The stop character is left unread, and reaching the maximum ends the text as well, so the
    // caller has to check what follows.
    while (!atEnd() && mText[mPosition] != stop && mPosition - start < max)
      ++mPosition;
    out.assign(mText.substr(start, mPosition - start));
    return allowEmpty || !out.empty();
  }
  /// A quoted text of at most `max` characters.
  bool quoted(std::size_t max, std::string& out, bool allowEmpty = false)
  {
    // A text longer than the maximum fails at the second literal: with 50 allowed, character 51 is
    // not the closing quote.
    return literal("\"") && until('"', max, out, allowEmpty) && literal("\"");
  }
  bool integer(int& value)
  {
    skipSpace();
    const char* begin = mText.data() + mPosition;
    const char* end = mText.data() + mText.size();
    // std::from_chars accepts a minus sign but neither a plus nor leading blanks, so both are
    // passed over beforehand.
    if (begin != end && *begin == '+')
      ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // A number too large for int ends here too, with the value unchanged.
    if (error != std::errc())
      return false;
    mPosition = static_cast<std::size_t>(stop - mText.data());
    return true;
  }

private:
  std::string_view mText;
  std::size_t mPosition = 0;
};

/// The snapshot of the name among those read, made when first seen.
SnapShot& snapshotNamed(std::vector<std::unique_ptr<SnapShot>>& snapshots, const std::string& name,
                        KyDbDatabase* database)
{
  // Case is ignored, so blocks for "Plan" and "PLAN" join one snapshot, which keeps the spelling
  // seen first.
  for (const auto& snapshot : snapshots)
    if (qorLayerUpper(snapshot->name()) == qorLayerUpper(name))
      return *snapshot;
  snapshots.push_back(std::make_unique<SnapShot>(database));
  snapshots.back()->setName(name);
  // The reference is to the snapshot itself, so it stays good when the vector grows and moves its
  // pointers.
  return *snapshots.back();
}

bool readListBlock(Scanner& in, const std::string& layer, const std::string& snapshot,
                   CLayerStateInfo& state)
{
  // The groups are expected in the order in which writeList puts them, after the opening group
  // that the caller has read. On false the state may be half filled, and the caller drops it.
  int flags = 0;
  int color = 0;
  std::string linetype;
  if (!in.literal("(1070 . ") || !in.integer(flags) || !in.literal(") ") ||
      !in.literal("(1070 . ") || !in.integer(color) || !in.literal(") ") ||
      !in.literal("(1000 . ") || !in.quoted(500, linetype) || !in.literal(") "))
    return false;
  KyCmColor layerColor;
  if (layerColor.setColorIndex(static_cast<std::uint16_t>(std::abs(color))) != Kymo::eOk ||
      color == INT32_MIN)
    return false;
  state.setName(layer);
  // Flags of 5 are 1 + 4: frozen and locked, but not frozen in new viewports. The sign of the
  // color tells on from off, so -3 is color 3 on a layer that is off.
  state.set(NodeState::kFrozen, flags & 1);
  state.set(NodeState::kNewVpFrozen, flags & 2);
  state.set(NodeState::kLocked, flags & 4);
  state.set(NodeState::kOn, color >= 0);
  state.setColor(layerColor);
  state.setLinetype(linetype);
  // These defaults stand when the block has no weight group.
  state.setLineWeight(CLayerStateInfo::kDefaultLineWeight);
  state.set(NodeState::kPlottable, true);
  std::size_t mark = in.position();
  int weight = 0;
  // Only a missing weight is accepted and rewound. Once it has been read, the plottable flag and
  // the plot style must follow.
  if (in.literal("(1071 . ") && in.integer(weight) && in.literal(") ")) {
    int plottable = 0;
    std::string plotStyle;
    if (!in.literal("(1071 . ") || !in.integer(plottable) || !in.literal(") ") ||
        !in.literal("(1005 . ") || !in.quoted(200, plotStyle) || !in.literal(") "))
      return false;
    state.setLineWeight(weight);
    state.set(NodeState::kPlottable, plottable != 0);
    state.setPlotStyle(plotStyle);
  } else {
    in.rewind(mark);
  }
  mark = in.position();
  std::string frozenHere;
  // The closing group starts the same way, with code 1000 and a quoted text. Only the layer's own
  // name means frozen in the viewport; for anything else the position goes back so that the loop
  // below can read the group again.
  const bool vpFrozen = in.literal("(1000 . ") && in.quoted(200, frozenHere) && in.literal(") ") &&
                        qorSameText(frozenHere, layer);
  state.set(NodeState::kVpFrozen, vpFrozen);
  if (!vpFrozen)
    in.rewind(mark);
  // The loop compares raw text with its quotes, so the end mark has them too: for the snapshot
  // Plan it is "Plan}" inside quotes. Other groups are skipped, and a text that ends before the
  // mark is a failure.
  const std::string end = "\"" + snapshot + "}\"";
  for (;;) {
    int code = 0;
    std::string text;
    if (!in.literal("(") || !in.integer(code) || !in.literal(" . ") || !in.until(')', 500, text) ||
        !in.literal(") "))
      return false;
    if (code == 1000 && text == end)
      return true;
  }
}

/// One of a pair of words, ignoring case; false for anything else.
bool word(Scanner& in, const char* yes, const char* no, bool& value)
{
  std::string text;
  if (!in.quoted(50, text) || !in.literal(" , "))
    return false;
  if (qorSameText(text, yes) || qorSameText(text, no)) {
    value = qorSameText(text, yes);
    return true;
  }
  return false;
}

bool readCommaLine(Scanner& in, CLayerStateInfo& state)
{
  std::string name;
  bool on = false, frozen = false, newVpFrozen = false, locked = false;
  int color = 0, hasDescription = 0;
  std::string linetype, linetypeFile, description;
  // The fields come in the order of writeComma. The state isn't touched until everything up to the
  // description has been read and the color accepted.
  if (!in.quoted(50, name) || !in.literal(" , ") || !word(in, "ON", "OFF", on) ||
      !word(in, "FROZEN", "THAWED", frozen) || !word(in, "VPFROZEN", "VPTHAWED", newVpFrozen) ||
      !word(in, "LOCKED", "UNLOCKED", locked) || !in.integer(color) || !in.literal(" , ") ||
      !in.quoted(50, linetype) || !in.literal(" , ") || !in.quoted(50, linetypeFile, true) ||
      !in.literal(" , ") || !in.integer(hasDescription) || !in.literal(" , ") ||
      !in.quoted(500, description, true))
    return false;
  KyCmColor layerColor;
  if (color < 0 || layerColor.setColorIndex(static_cast<std::uint16_t>(color)) != Kymo::eOk)
    return false;
  state.setName(name);
  state.set(NodeState::kOn, on);
  state.set(NodeState::kFrozen, frozen);
  state.set(NodeState::kNewVpFrozen, newVpFrozen);
  state.set(NodeState::kLocked, locked);
  state.setColor(layerColor);
  state.setLinetype(linetype);
  if (!linetypeFile.empty())
    state.setLinetypeFile(linetypeFile);
  // The number decides, not the text: with 0 the description is read but dropped.
  state.setDescription(hasDescription ? description : "");
  const std::size_t mark = in.position();
  int weight = 0;
  // A line may end after the description. The position then goes back, and only the white space
  // before the next line is skipped.
  if (!in.literal(" , ") || !in.integer(weight) || !in.literal(" , ")) {
    in.rewind(mark);
    return in.literal(" ");
  }
  bool plot = false;
  std::string plotStyle;
  if (!word(in, "PLOT", "NOPLOT", plot) || !in.quoted(50, plotStyle) || !in.literal(" "))
    return false;
  state.setLineWeight(weight);
  state.set(NodeState::kPlottable, plot);
  // writeComma puts F here when plot styles depend on color, so the text is used only when they
  // don't.
  if (!colorDependentPlotStyles(state.database()))
    state.setPlotStyle(plotStyle);
  return true;
}

/// Far above any layer snapshot file, so a wrong file is refused before it is read.
constexpr KyReadLimits kSnapshotTextLimits{std::size_t(16) << 20, 64 * 1024};
// 64 << 20 is 67,108,864, four times the first figure of the text limits.
constexpr KyReadLimits kSnapshotArchiveLimits{std::size_t(64) << 20};

/// The file's bytes within the limits; false, with a message, when refused.
bool readSnapshotFile(const std::string& path, const KyReadLimits& limits, std::string& bytes)
{
  std::string why;
  if (kyReadPlainFile(path, limits, bytes, why) == Kymo::eOk)
    return true;
  kyutPrintf("\n%s.", why.c_str());
  return false;
}

/// A snapshot read from archive bytes; null when they can't be read.
std::unique_ptr<SnapShot> readArchive(const std::vector<std::uint8_t>& bytes,
                                      KyDbDatabase* database)
{
  // Serialize can throw with part of the states already read, so it works on a new snapshot that
  // is simply dropped on failure.
  auto snapshot = std::make_unique<SnapShot>(database);
  try {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    snapshot->Serialize(ar);
  } catch (const std::exception&) {
    return nullptr;
  }
  return snapshot;
}

/// Every view drawn again with the layers as they now are.
void regenerateViews()
{
  qorRunCommand("_.REGENALL");
  kyedUpdateDisplay();
}

} // namespace

// ---- keys ----

std::string qorSnapshotKeyFromGuidText(const std::string& guidText)
{
  std::array<int, 128> bits{};
  int bit = 0;
  for (char c : guidText) {
    if (c == '-' || c == '{' || c == '}')
      continue;
    // Digits after the 32nd are ignored, and a shorter text leaves the remaining bits zero.
    if (bit >= 128)
      break;
    // A character that is no hex digit still takes its four bits, as zero.
    const int digit = std::isxdigit(static_cast<unsigned char>(c))
                          ? std::stoi(std::string(1, c), nullptr, 16)
                          : 0;
    for (int i = 3; i >= 0; --i)
      bits[static_cast<std::size_t>(bit++)] = (digit >> i) & 1;
  }
  static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  std::string key;
  // 128 bits in groups of five give 26 characters, 25 full groups and one of three bits. A text
  // starting with F8 has the bits 11111 first, which is 31 and the letter V.
  for (int start = 0; start < 128; start += 5) {
    int value = 0;
    // The last group ends at bit 127 and isn't shifted up to five bits, so 101 gives 5 and the
    // last character is at most 7.
    for (int i = start; i < std::min(start + 5, 128); ++i)
      value = value << 1 | bits[static_cast<std::size_t>(i)];
    key += kAlphabet[value];
  }
  return key;
}

std::string qorNewSnapshotKey()
{
  GUID guid{};
  CoCreateGuid(&guid);
  char text[40];
  // Going through text fixes the bit order as printed, whatever the order of the integers in
  // memory. The 36 characters and the terminator fit into 40.
  std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1,
                guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return qorSnapshotKeyFromGuidText(text);
}

// ---- SnapShot ----

SnapShot::SnapShot(KyDbDatabase* database)
    : mDatabase(database ? database : hostApplicationServices()->workingDatabase())
{
}

void SnapShot::addState(const CLayerStateInfo& state)
{
  // A copy is stored, without a look for an earlier state of the same layer; findState returns the
  // first one.
  mStates.push_back(std::make_unique<CLayerStateInfo>(state));
}

CLayerStateInfo* SnapShot::findState(const std::string& layerName) const
{
  for (const auto& state : mStates)
    if (qorSameText(state->name(), layerName))
      return state.get();
  return nullptr;
}

// The states are added to those already held, so a caller who wants just the drawing's layers
// starts with an empty snapshot. Without a database or a layer table nothing is added.
void SnapShot::captureDrawing()
{
  if (!mDatabase)
    return;
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase->layerTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return;
  const KyQorUkLayerStandardsList list(mDatabase);
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbLayerTableRecord> layer(it.objectId(), KyDbOpenMode::eForRead);
    CLayerStateInfo state(mDatabase);
    state.captureFrom(layer.get(), &list);
    addState(state);
  }
}

void SnapShot::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The order of name, count and states is the stored form of records and archive files alike.
    // QorLayerQdfSnapshots::next reads the name alone and depends on its being first.
    ar << mName << static_cast<LONG>(mStates.size());
    for (const auto& state : mStates)
      ar.WriteObject(state.get());
    return;
  }
  ar >> mName;
  LONG count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::genericException, "a negative number of states");
  mStates.clear();
  // The vector grows with the states actually read and isn't sized by the stored count, so a huge
  // count claims no memory up front.
  for (LONG i = 0; i < count; ++i) {
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CLayerStateInfo));
    if (!object)
      throw CArchiveException(CArchiveException::badClass, "a layer state is missing");
    // The vector takes over the object, and the state is then given this snapshot's database.
    mStates.emplace_back(static_cast<CLayerStateInfo*>(object));
    mStates.back()->setDatabase(mDatabase);
  }
}

std::vector<std::uint8_t> SnapShot::archiveBytes() const
{
  CMemFile file(kSnapshotGrowBytes);
  {
    // The archive must be gone before Bytes() is called, as it flushes its buffer into the file
    // when it is destroyed; hence the inner block.
    CArchive ar(&file, CArchive::store);
    // Serialize is not const because it also loads, but its storing branch changes no member.
    const_cast<SnapShot*>(this)->Serialize(ar);
  }
  return file.Bytes();
}

bool SnapShot::loadEntry(const std::string& key, const LayerManagerStore* store)
{
  const LayerManagerStore own(mDatabase, false);
  const LayerManagerStore& from = store ? *store : own;
  const auto record = from.getBinaryRecord(kQorSnapshotSection, key);
  if (!record)
    return false;
  // The record is read into a separate snapshot, so this one keeps its name and states when
  // loading fails.
  std::unique_ptr<SnapShot> read = readArchive(record->bytes, mDatabase);
  if (!read) {
    // A record that can't be read is removed from the section, so a failed load can change the
    // drawing.
    LayerManagerStore(mDatabase, false).remove(kQorSnapshotSection, key);
    return false;
  }
  mName = read->mName;
  mStates = std::move(read->mStates);
  return true;
}

bool SnapShot::loadByName(const std::string& name, const LayerManagerStore* store)
{
  QorLayerQdfSnapshots walker(mDatabase, store);
  walker.start();
  std::string stored;
  while (walker.next(stored))
    if (qorSameText(stored, name))
      return loadEntry(walker.currentKey(), store);
  return false;
}

bool SnapShot::saveToDrawing(bool ask)
{
  QorLayerQdfSnapshots walker(mDatabase);
  walker.start();
  std::string stored;
  std::string key;
  // The key of a stored snapshot with this name is used again, so the save replaces that record
  // and doesn't add a second of the same name.
  while (key.empty() && walker.next(stored))
    if (qorSameText(stored, mName))
      key = walker.currentKey();
  // The question comes only when something would be replaced. False can therefore mean that the
  // user declined or that the record couldn't be stored.
  if (!key.empty() && ask &&
      AfxMessageBox(qorLayerMessage(kReplaceSnapshot, mName.c_str()).c_str(),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  if (key.empty())
    key = qorNewSnapshotKey();
  const std::vector<std::uint8_t> bytes = archiveBytes();
  LayerManagerStore store(mDatabase, false);
  return store.putBinary(kQorSnapshotSection, key, bytes.data(), bytes.size()) == Kymo::eOk;
}

std::vector<const CLayerStateInfo*> SnapShot::restorable(std::vector<std::string>& missing) const
{
  std::vector<const CLayerStateInfo*> states;
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase ? mDatabase->layerTableId() : KyDbObjectId(),
                                       KyDbOpenMode::eForRead);
  // Without a layer table the result is empty, and nothing is counted as missing either.
  if (!table)
    return states;
  for (const auto& state : mStates) {
    // A bar marks a layer of an external reference, such as "Site|Walls". It can be restored only
    // when the table has it; a plain name passes even when its layer is gone. The pointers
    // returned belong to mStates and hold only as long as it is unchanged.
    if (state->name().find('|') != std::string::npos && !table->has(state->name()))
      missing.push_back(state->name());
    else
      states.push_back(state.get());
  }
  return states;
}

void SnapShot::reportMissing(const std::vector<std::string>& missing)
{
  if (missing.empty())
    return;
  std::string report = qorLayerText(kMissingReferenceLayers);
  for (std::size_t i = 0; i < missing.size(); ++i) {
    // With six names missing, four are listed and the dots stand for the rest; with exactly four
    // there are no dots.
    if (i == kMaxReportedLayers) {
      report += "\n\t...";
      break;
    }
    report += "\n\t" + missing[i];
  }
  AfxMessageBox(report.c_str(), MB_ICONWARNING);
}

void SnapShot::restoreToDrawing() const
{
  std::vector<std::string> missing;
  for (const CLayerStateInfo* state : restorable(missing))
    if (const Kymo::ErrorStatus es = state->applyToLayerTable(); es != Kymo::eOk)
      qorTraceErrorStatus(es);
  reportMissing(missing);
  regenerateViews();
}

void SnapShot::restoreToShadowTable(QorLayerShadowLayerTable& table, bool regenerate) const
{
  std::vector<std::string> missing;
  const std::string current = mDatabase ? qorRecordName(mDatabase->clayer()) : std::string();
  // Only the table's entries change here; the drawing follows when the table is committed.
  for (const CLayerStateInfo* state : restorable(missing)) {
    CLayerInfo* entry = table.findLayer(state->name());
    if (!entry) {
      // A layer the table lacks gets a copy of the whole state, so the steps below are for
      // existing entries.
      table.addLayer(std::make_unique<CLayerInfo>(*state));
      continue;
    }
    const bool isCurrent = qorSameText(entry->name(), current);
    for (NodeState::Key key : {NodeState::kOn, NodeState::kFrozen, NodeState::kNewVpFrozen,
                               NodeState::kLocked, NodeState::kVpFrozen, NodeState::kPlottable}) {
      // For the current layer a stored kNo still goes through, so it can be thawed here but not
      // frozen.
      const int value = state->nodeState().value(key);
      // The current layer may be turned off, never frozen.
      if (!(isCurrent && key == NodeState::kFrozen && value != NodeState::kNo))
        entry->nodeState().setValue(key, value);
    }
    entry->setColor(state->color());
    entry->setLinetype(state->linetype());
    entry->setLinetypeFile(state->linetypeFile());
  }
  reportMissing(missing);
  if (regenerate)
    regenerateViews();
}

KyResBufPtr SnapShot::toLispList() const
{
  // This link on the stack only gives the first real one something to hang on, so append needs no
  // special case. Without states its next pointer stays null, and so does the result.
  resbuf head{};
  resbuf* tail = &head;
  const auto append = [&](resbuf* link) { tail = tail->rbnext = link; };
  const auto text = [&](const std::string& value) {
    resbuf* link = kyutNewRb(RTSTR);
    // The link gets its own copy, so the list doesn't depend on the snapshot's strings.
    link->resval.rstring = strdup(value.c_str());
    append(link);
  };
  const auto number = [&](int value) {
    resbuf* link = kyutNewRb(RTSHORT);
    link->resval.rint = static_cast<short>(value);
    append(link);
  };
  for (const auto& state : mStates) {
    append(kyutNewRb(RTLB));
    text(state->name());
    // A layer that is on and locked gives 1 + 2 = 3. The bits are not those of the list file,
    // where 1 is frozen, 2 frozen in new viewports and 4 locked.
    number((state->is(NodeState::kOn) ? 1 : 0) | (state->is(NodeState::kLocked) ? 2 : 0) |
           (state->is(NodeState::kFrozen) ? 4 : 0) | (state->is(NodeState::kNewVpFrozen) ? 8 : 0));
    number(state->color().colorIndex());
    number(state->hasDescription() ? 1 : 0);
    text(state->description());
    text(state->linetype());
    text(state->linetypeFile());
    append(kyutNewRb(RTLE));
  }
  return KyResBufPtr(head.rbnext);
}

void SnapShot::fromLispList(const resbuf* lists)
{
  const auto isText = [](const resbuf* link) { return link && link->restype == RTSTR; };
  const auto isNumber = [](const resbuf* link) { return link && link->restype == RTSHORT; };
  for (const resbuf* link = lists; link;) {
    // Each step hands a null on, so a list that ends early leaves null pointers, which the check
    // below refuses.
    const resbuf* name = link->restype == RTLB ? link->rbnext : nullptr;
    const resbuf* flags = name ? name->rbnext : nullptr;
    const resbuf* color = flags ? flags->rbnext : nullptr;
    const resbuf* has = color ? color->rbnext : nullptr;
    const resbuf* description = has ? has->rbnext : nullptr;
    const resbuf* linetype = description ? description->rbnext : nullptr;
    const resbuf* file = linetype ? linetype->rbnext : nullptr;
    const resbuf* end = file ? file->rbnext : nullptr;
    // A group is checked whole before its state is touched, but the groups before a bad one stay
    // applied.
    if (!isText(name) || !isNumber(flags) || !isNumber(color) || !isNumber(has) ||
        !isText(description) || !isText(linetype) || !isText(file) || !end ||
        end->restype != RTLE) {
      kyutPrintf("bad arguments\n");
      return;
    }
    // A layer already held is changed in place, so when a name comes twice the later group writes
    // over the earlier one.
    CLayerStateInfo* state = findState(name->resval.rstring);
    if (!state) {
      CLayerStateInfo added(mDatabase);
      added.setName(name->resval.rstring);
      addState(added);
      state = mStates.back().get();
    }
    const int bits = flags->resval.rint;
    state->set(NodeState::kOn, bits & 1);
    state->set(NodeState::kLocked, bits & 2);
    state->set(NodeState::kFrozen, bits & 4);
    state->set(NodeState::kNewVpFrozen, bits & 8);
    KyCmColor value;
    // A color index that is refused leaves the state's color as it was. In the same way, a 0 for
    // the description below leaves the old description.
    if (value.setColorIndex(static_cast<std::uint16_t>(color->resval.rint)) == Kymo::eOk)
      state->setColor(value);
    if (has->resval.rint != 0)
      state->setDescription(description->resval.rstring);
    state->setLinetype(linetype->resval.rstring);
    state->setLinetypeFile(file->resval.rstring);
    link = end->rbnext;
  }
}

bool SnapShot::exportFile(const std::string& path, const std::string& type) const
{
  if (path.empty() || type.empty())
    return false;
  const auto write = [&](std::ostream& out) {
    // A type other than list, comma or CSV gives an archive. fileExtension sorts the types in the
    // same way, so a new type has to be added to both.
    if (isType(type, kListType))
      return writeList(out);
    if (isType(type, kCommaType) || isType(type, kCsvType))
      return writeComma(out);
    try {
      const std::vector<std::uint8_t> bytes = archiveBytes();
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      return static_cast<bool>(out);
    } catch (const std::exception&) {
      return false;
    }
  };
  std::string why;
  if (kyWriteFileWhole(
          path,
          [&write](std::ostream& out) { return write(out) ? Kymo::eOk : Kymo::eCantOpenFile; },
          why) == Kymo::eOk)
    return true;
  kyutPrintf("\n%s.", why.c_str());
  return false;
}

const char* SnapShot::fileExtension(const std::string& type)
{
  if (isType(type, kListType))
    return ".lst";
  if (isType(type, kCommaType) || isType(type, kCsvType))
    return ".csv";
  return ".las";
}

bool SnapShot::writeList(std::ostream& out) const
{
  // The name opens and closes every block of the list, so one that is no valid symbol name is
  // refused before anything is written.
  if (kydbSNValid(mName, false) != Kymo::eOk) {
    AfxMessageBox(qorLayerText(kNotASymbolName).c_str(), MB_ICONWARNING);
    return false;
  }
  const bool colorDependent = colorDependentPlotStyles(mDatabase);
  out << '\n';
  // The last state is written first, and the reader adds states in file order, so a snapshot read
  // back has them reversed.
  for (auto it = mStates.rbegin(); it != mStates.rend(); ++it) {
    const CLayerStateInfo& state = **it;
    const int flags = (state.is(NodeState::kFrozen) ? 1 : 0) |
                      (state.is(NodeState::kNewVpFrozen) ? 2 : 0) |
                      (state.is(NodeState::kLocked) ? 4 : 0);
    const int color = state.color().colorIndex();
    out << '"' << state.name() << "\"\n"
        << "(1000 . \"{" << mName << "\")\n"
        << "(1070 . " << flags << ")\n"
        << "(1070 . " << (state.is(NodeState::kOn) ? color : -color) << ")\n"
        << "(1000 . \"" << state.linetype() << "\")\n"
        << "(1071 . " << state.lineWeight() << ")\n"
        << "(1071 . " << (state.is(NodeState::kPlottable) ? 1 : 0) << ")\n"
        << "(1005 . \"" << (colorDependent ? "F" : state.plotStyle()) << "\")\n";
    // The layer's own name in this place is what readListBlock takes as frozen in the viewport;
    // any value except kNo writes it.
    if (state.nodeState().value(NodeState::kVpFrozen) != NodeState::kNo)
      out << "(1000 . \"" << state.name() << "\")\n";
    out << "(1000 . \"" << mName << "}\")\n";
  }
  return static_cast<bool>(out.flush());
}

bool SnapShot::writeComma(std::ostream& out) const
{
  const bool colorDependent = colorDependentPlotStyles(mDatabase);
  // The name stands alone and unquoted on the first line, as qorReadSnapshotComma expects it.
  out << mName << '\n';
  for (auto it = mStates.rbegin(); it != mStates.rend(); ++it) {
    const CLayerStateInfo& state = **it;
    const auto quoted = [&out](const std::string& text) { out << '"' << text << "\", "; };
    quoted(state.name());
    quoted(state.is(NodeState::kOn) ? "On" : "Off");
    quoted(state.is(NodeState::kFrozen) ? "Frozen" : "Thawed");
    quoted(state.is(NodeState::kNewVpFrozen) ? "VPfrozen" : "VPthawed");
    quoted(state.is(NodeState::kLocked) ? "Locked" : "Unlocked");
    out << state.color().colorIndex() << " , ";
    quoted(state.linetype());
    quoted(state.linetypeFile());
    out << (state.hasDescription() ? 1 : 0) << ", ";
    // The cut at 499 characters stays within the 500 that readCommaLine allows; beyond those it
    // would not find the closing quote.
    out << '"' << state.description().substr(0, 499) << '"' << ", ";
    out << state.lineWeight() << " , ";
    quoted(state.is(NodeState::kPlottable) ? "Plot" : "NoPlot");
    // No comma follows the last field, because the reader accepts only white space after the plot
    // style.
    out << '"' << (colorDependent ? "F" : state.plotStyle()) << "\"\n";
  }
  return static_cast<bool>(out.flush());
}

bool SnapShot::readImport(const std::string& path, const std::string& type,
                          std::vector<std::unique_ptr<SnapShot>>& read) const
{
  std::string text;
  if (isType(type, kListType))
    return readSnapshotFile(path, kSnapshotTextLimits, text) &&
           qorReadSnapshotList(text, mDatabase, read);
  if (isType(type, kCommaType) || isType(type, kCsvType))
    return readSnapshotFile(path, kSnapshotTextLimits, text) &&
           qorReadSnapshotComma(text, mDatabase, read);
  if (isType(type, kArchiveType)) {
    std::unique_ptr<SnapShot> snapshot;
    if (readSnapshotFile(path, kSnapshotArchiveLimits, text))
      snapshot = readArchive({text.begin(), text.end()}, mDatabase);
    if (snapshot)
      read.push_back(std::move(snapshot));
    // The pointer is null after the move, so it is the filled vector that tells of success.
    return snapshot != nullptr || !read.empty();
  }
  // Every other type is read as a drawing, first as QDF and then as DXF. This database ends with
  // the function while the snapshots still point to it, so the caller must set theirs before using
  // them.
  KyDbDatabase other(false);
  if (other.readQdfFile(path) != Kymo::eOk && other.readDxfFile(path) != Kymo::eOk)
    return false;
  QorLayerQdfSnapshots walker(&other);
  walker.start();
  std::string name;
  while (walker.next(name)) {
    auto snapshot = std::make_unique<SnapShot>(&other);
    // An entry that can't be loaded is left out, and a drawing without snapshots still counts as
    // read.
    if (snapshot->loadEntry(walker.currentKey()))
      read.push_back(std::move(snapshot));
  }
  return true;
}

bool SnapShot::importFile(const std::string& path, const std::string& type)
{
  if (path.empty() || type.empty())
    return false;
  std::vector<std::unique_ptr<SnapShot>> read;
  if (!readImport(path, type, read)) {
    AfxMessageBox(qorLayerText(kImportFailed).c_str(), MB_ICONWARNING);
    return false;
  }
  for (auto& snapshot : read) {
    // The snapshot and each of its states are moved to this drawing before saving, because after a
    // drawing import their old database no longer exists.
    snapshot->mDatabase = mDatabase;
    for (const auto& state : snapshot->mStates)
      state->setDatabase(mDatabase);
    // The user may decline to replace one snapshot; the others are still offered, and the result
    // stays true because the file was read.
    snapshot->saveToDrawing(true);
  }
  return true;
}

// ---- readers ----

bool qorReadSnapshotList(const std::string& text, KyDbDatabase* database,
                         std::vector<std::unique_ptr<SnapShot>>& snapshots)
{
  // Everything is gathered here and handed over at the end, so a text that fails halfway leaves
  // the caller's vector as it was.
  std::vector<std::unique_ptr<SnapShot>> read;
  Scanner in(text);
  in.skipSpace();
  if (in.atEnd())
    return false;
  // Each layer's quoted name is followed by one or more blocks, and each block names its snapshot,
  // so one layer can add states to several snapshots.
  while (!in.atEnd()) {
    std::string layer;
    if (!in.quoted(200, layer) || !in.literal(" "))
      return false;
    bool blocks = false;
    for (;;) {
      const std::size_t mark = in.position();
      std::string name;
      // Without an opening group the next layer or the end has been reached. Part of the pattern
      // may have been read by then, so the position goes back.
      if (!in.literal("(1000 . \"{") || !in.until('"', 200, name) || !in.literal("\") ")) {
        in.rewind(mark);
        break;
      }
      CLayerStateInfo state(database);
      if (!readListBlock(in, layer, name, state))
        return false;
      snapshotNamed(read, name, database).addState(state);
      blocks = true;
    }
    // A layer name with no block after it makes the whole text invalid.
    if (!blocks)
      return false;
  }
  snapshots = std::move(read);
  return true;
}

bool qorReadSnapshotComma(const std::string& text, KyDbDatabase* database,
                          std::vector<std::unique_ptr<SnapShot>>& snapshots)
{
  const std::size_t lineEnd = text.find('\n');
  // An empty first line is refused, and so is a name without a line break after it. A name with
  // only a line break gives a snapshot without states.
  if (text.empty() || lineEnd == 0)
    return false;
  auto snapshot = std::make_unique<SnapShot>(database);
  snapshot->setName(text.substr(0, lineEnd == std::string::npos ? text.size() : lineEnd));
  if (lineEnd == std::string::npos)
    return false;
  Scanner in(std::string_view(text).substr(lineEnd + 1));
  CLayerStateInfo state(database);
  state.setVpFrozenFromLayer();
  in.skipSpace();
  while (!in.atEnd()) {
    if (!readCommaLine(in, state))
      return false;
    snapshot->addState(state);
  }
  snapshots.clear();
  snapshots.push_back(std::move(snapshot));
  return true;
}

// ---- QorLayerQdfSnapshots ----

QorLayerQdfSnapshots::QorLayerQdfSnapshots(KyDbDatabase* database, const LayerManagerStore* store)
    : mDatabase(database), mStore(store && store->cached() ? store : nullptr)
{
}

void QorLayerQdfSnapshots::start()
{
  // This must run before next(), which walks the keys gathered here; calling it again starts over.
  mKeys.clear();
  mPosition = 0;
  if (mStore)
    mKeys = mStore->cachedEntries(kQorSnapshotSection);
  const LayerManagerStore direct(mDatabase, false);
  // Cached keys come first, and a key of the drawing is added only when the cache lacks it, so an
  // entry held in both places is visited once.
  for (const std::string& key : direct.drawingEntries(kQorSnapshotSection))
    if (!mStore || !mStore->isCached(kQorSnapshotSection, key))
      mKeys.push_back(key);
}

bool QorLayerQdfSnapshots::next(std::string& name)
{
  const LayerManagerStore direct(mDatabase, false);
  while (mPosition < mKeys.size()) {
    // The position moves on before the record is read, so an entry that is skipped isn't tried
    // again. After a true result, mKey is the key that belongs to the name.
    mKey = mKeys[mPosition++];
    const auto record = (mStore ? *mStore : direct).getBinaryRecord(kQorSnapshotSection, mKey);
    if (!record || record->bytes.empty())
      continue;
    try {
      CMemFile file(record->bytes.data(), static_cast<UINT>(record->bytes.size()));
      CArchive ar(&file, CArchive::load);
      // Only the name is taken from the archive; the states behind it stay unread until loadEntry.
      ar >> name;
      return true;
    } catch (const std::exception&) {
      continue;
    }
  }
  return false;
}
