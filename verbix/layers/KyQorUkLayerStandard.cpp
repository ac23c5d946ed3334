// KyQorUkLayerStandard.cpp - layer standards, the code lookup, the name
// parse and layer descriptions.
#include "KyQorUkLayerStandard.h"

#include <strings.h>

#include "KyAfxWnd.h"
#include "KyFileIO.h"
#include "KyQorUkLayerStandardsList.h"
#include "QorLayerTexts.h"

// Loads, edits and files layer standards, and cuts a layer name into field values from which a
// description is composed. A standard owns its component fields, which decide how a value is cut
// and checked, and its descriptive fields, which refer to components by index and keep trees of
// codes, so a change to either list has to be passed on to whatever holds indices into it.
// LayerNameParser cuts a name in name order, asking LayerCodeLookup where the end of a value can't
// be seen, and composeDescription takes the resulting values. A value carries its own leading
// delimiter: "A-WALL" can become "A" and "-WALL". The parser points into the standards list, which
// must outlive it.
IMPLEMENT_SERIAL(KyQorUkLayerStandard, CObject, VERSIONABLE_SCHEMA | KyQorUkLayerStandard::kSchema)

namespace {
// Ids of message texts. The first two are turned into text here with qorLayerText; the others
// leave LayerCodeLookup as plain numbers through message().
constexpr unsigned kDefaultName = 11715;
constexpr unsigned kOnlyDescriptiveField = 11750;
constexpr unsigned kValueRefused = 11538;
constexpr unsigned kTooShort = 11539;
constexpr unsigned kValueMissing = 11540;
constexpr unsigned kNoField = 11541;
constexpr unsigned kTextLeft = 11542;

// Gives null for -1 as well, which the callers rely on: componentAfter and the parser use -1 for
// "no next field" and pass it straight to componentFieldAt.
template <class T> T* at(const std::vector<std::unique_ptr<T>>& items, int i)
{
  return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(i)].get()
                                                      : nullptr;
}

/// Up to `width` characters, the first always (a width of 0 too), stopping
/// before `stop` (0: never).
std::string_view cutUpTo(std::string_view text, int width, char stop)
{
  // The first character is taken without comparing it to `stop`, because it may be the value's own
  // delimiter and equal to the next field's. With width 5 and stop '-', "-WALL-NEW" gives "-WALL";
  // starting the test at 0 would give nothing.
  std::size_t length = text.empty() ? 0 : 1;
  while (length < text.size() && static_cast<int>(length) < width &&
         (!stop || text[length] != stop))
    ++length;
  return text.substr(0, length);
}

/// Moves every node of the tree `depth` levels down to the canonical code of the
/// component at that depth.
void rekey(LayerFieldDescription& node, const KyQorUkLayerStandard& standard,
           const KyQorUkLayerDescriptiveField& field, int depth)
{
  const KyQorUkLayerComponentField* component =
      depth < field.componentCount() ? standard.componentFieldAt(field.componentAt(depth))
                                     : nullptr;
  // The children are detached first, so that storing them under new codes doesn't change the map
  // being walked.
  for (auto& [code, child] : node.takeChildren()) {
    rekey(*child, standard, field, depth + 1);
    // Below the last component there is no canonical form, so the code stays as it was. When two
    // codes get the same canonical form, the one stored later replaces the earlier.
    node.setChild(component ? component->canonical(code) : code, std::move(child));
  }
}
} // namespace

// ---- KyQorUkLayerStandard ----

KyQorUkLayerStandard::KyQorUkLayerStandard(KyDbDatabase* database) : mDatabase(database)
{
  const std::string name = qorLayerText(kDefaultName);
  // A new standard starts with one field of each kind, and the remove methods refuse to take the
  // last one. Serialize drops these two when it loads.
  mComponents.push_back(std::make_unique<KyQorUkLayerComponentField>());
  mComponents.back()->setName(name.c_str());
  mDescriptives.push_back(std::make_unique<KyQorUkLayerDescriptiveField>());
  mDescriptives.back()->setName(name.c_str());
}

KyQorUkLayerComponentField* KyQorUkLayerStandard::componentFieldAt(int i) const
{
  return at(mComponents, i);
}

KyQorUkLayerDescriptiveField* KyQorUkLayerStandard::descriptiveFieldAt(int i) const
{
  return at(mDescriptives, i);
}

int KyQorUkLayerStandard::descriptiveFieldIndex(const std::string& name) const
{
  for (int i = 0; i < descriptiveFieldCount(); ++i)
    if (strcasecmp(mDescriptives[static_cast<std::size_t>(i)]->name().c_str(), name.c_str()) == 0)
      return i;
  return -1;
}

KyQorUkLayerComponentField* KyQorUkLayerStandard::insertComponentField(int position)
{
  // A position equal to the count is allowed and appends.
  if (position < 0 || position > componentFieldCount())
    return nullptr;
  auto field = std::make_unique<KyQorUkLayerComponentField>();
  KyQorUkLayerComponentField* made = field.get();
  mComponents.insert(mComponents.begin() + position, std::move(field));
  // Descriptive fields hold component indices, not pointers, so each is told that the entries from
  // `position` on have moved up by one.
  for (const auto& descriptive : mDescriptives)
    descriptive->componentInserted(position);
  return made;
}

bool KyQorUkLayerStandard::removeComponentField(int position)
{
  const KyQorUkLayerComponentField* field = componentFieldAt(position);
  if (componentFieldCount() < 2 || !field)
    return false;
  // This has to come before the erase: the default value belongs to the field about to be
  // destroyed. It is the code whose branch survives when a tree loses the level of this component.
  for (const auto& descriptive : mDescriptives)
    descriptive->componentRemoved(position, field->defaultValue().c_str());
  mComponents.erase(mComponents.begin() + position);
  return true;
}

KyQorUkLayerDescriptiveField* KyQorUkLayerStandard::insertDescriptiveField(int position)
{
  if (position < 0 || position > descriptiveFieldCount())
    return nullptr;
  auto field = std::make_unique<KyQorUkLayerDescriptiveField>();
  KyQorUkLayerDescriptiveField* made = field.get();
  mDescriptives.insert(mDescriptives.begin() + position, std::move(field));
  // The description order refers to descriptive fields by index and has to follow each insertion
  // and removal.
  mDescriptionOrder.descriptiveFieldInserted(position);
  return made;
}

bool KyQorUkLayerStandard::removeDescriptiveField(int position)
{
  // The count is tested before the position, so with a single field the message appears even for a
  // position out of range.
  if (descriptiveFieldCount() < 2) {
    AfxMessageBox(qorLayerText(kOnlyDescriptiveField).c_str(), MB_ICONWARNING);
    return false;
  }
  if (!descriptiveFieldAt(position))
    return false;
  mDescriptives.erase(mDescriptives.begin() + position);
  mDescriptionOrder.descriptiveFieldRemoved(position);
  return true;
}

// Indices without a component field are left out, so the parser can dereference the field of each
// entry without a test. A component named by two descriptive fields appears twice.
std::vector<int> KyQorUkLayerStandard::nameOrder() const
{
  std::vector<int> order;
  for (const auto& descriptive : mDescriptives)
    for (int i = 0; i < descriptive->componentCount(); ++i)
      if (componentFieldAt(descriptive->componentAt(i)))
        order.push_back(descriptive->componentAt(i));
  return order;
}

std::vector<const KyQorUkLayerComponentField*> KyQorUkLayerStandard::nameOrderFields() const
{
  std::vector<const KyQorUkLayerComponentField*> fields;
  for (int index : nameOrder())
    fields.push_back(componentFieldAt(index));
  return fields;
}

int KyQorUkLayerStandard::descriptiveFieldOf(int componentIndex) const
{
  for (int d = 0; d < descriptiveFieldCount(); ++d) {
    const KyQorUkLayerDescriptiveField& field = *mDescriptives[static_cast<std::size_t>(d)];
    for (int i = 0; i < field.componentCount(); ++i)
      if (field.componentAt(i) == componentIndex)
        return d;
  }
  return -1;
}

// Looks first inside the same descriptive field, then in the later ones, passing over those
// without components. With lists {2, 0}, {} and {1}, the component after position 0 of field 0 is
// 0, and the one after position 1 is 1.
int KyQorUkLayerStandard::componentAfter(int fieldIndex, int position) const
{
  const KyQorUkLayerDescriptiveField* field = descriptiveFieldAt(fieldIndex);
  if (field && position + 1 < field->componentCount())
    return field->componentAt(position + 1);
  for (int d = fieldIndex + 1; d < descriptiveFieldCount(); ++d)
    if (mDescriptives[static_cast<std::size_t>(d)]->componentCount() > 0)
      return mDescriptives[static_cast<std::size_t>(d)]->componentAt(0);
  return -1;
}

std::string KyQorUkLayerStandard::composeDescription(const std::vector<std::string>& values) const
{
  std::vector<std::string> descriptions;
  std::size_t next = 0;
  for (const auto& field : mDescriptives) {
    std::vector<std::string> own;
    // `next` runs on across the descriptive fields, so each takes its own stretch of the values.
    // Values that are not there count as empty, which lets a short list through.
    for (int i = 0; i < field->componentCount(); ++i, ++next)
      own.push_back(next < values.size() ? values[next] : std::string());
    descriptions.push_back(field->descriptionOf(own));
  }
  std::string result;
  // An order with entries decides alone what appears: a descriptive field it doesn't name is left
  // out, and one it names twice appears twice.
  if (mDescriptionOrder.count() > 0) {
    for (int i = 0; i < mDescriptionOrder.count(); ++i) {
      const int field = mDescriptionOrder.fieldIndexAt(i);
      // The entry's text goes in front of the description and is dropped along with an empty one.
      // Texts "" and " / " with descriptions "Wall" and "New" give "Wall / New"; if the second
      // description is empty, the result is "Wall".
      if (field >= 0 && field < static_cast<int>(descriptions.size()) &&
          !descriptions[static_cast<std::size_t>(field)].empty())
        result += mDescriptionOrder.textAt(i) + descriptions[static_cast<std::size_t>(field)];
    }
    return result;
  }
  for (std::size_t d = 0; d < descriptions.size(); ++d)
    if (!descriptions[d].empty())
      result += (d == 0 ? "" : ", ") + descriptions[d];
  return result;
}

bool KyQorUkLayerStandard::writeArchiveFile() const
{
  return writeArchive(mName + ".ldf");
}

bool KyQorUkLayerStandard::writeArchive(const std::string& path) const
{
  // The archive is built in memory first, so an exception while serializing ends the write before
  // the target file is touched.
  CMemFile file;
  try {
    CArchive ar(&file, CArchive::store);
    // Serialize is one method for both directions and so not const. The archive is opened for
    // storing, which selects the branch that only reads the fields.
    const_cast<KyQorUkLayerStandard*>(this)->Serialize(ar);
  } catch (const std::exception&) {
    return false;
  }
  // Whole or not at all: a failed write keeps the file that was there.
  const std::vector<BYTE> bytes = file.Bytes();
  std::string why;
  return kyWriteFileWhole(
             path,
             [&bytes](std::ostream& out) {
               out.write(reinterpret_cast<const char*>(bytes.data()),
                         std::streamsize(bytes.size()));
               return out ? Kymo::eOk : Kymo::eCantOpenFile;
             },
             why) == Kymo::eOk;
}

void KyQorUkLayerStandard::convertOlderDelimiters()
{
  // Besides front() and back(), the loop below needs at least one component: size() - 1 is
  // unsigned and would wrap round for an empty list.
  if (mComponents.empty())
    return;
  KyQorUkLayerComponentField& first = *mComponents.front();
  KyQorUkLayerComponentField& last = *mComponents.back();
  // Both facts are read before the loop, which overwrites the delimiters.
  const bool firstHad = first.delimiter() != 0;
  const bool lastHad = last.delimiter() != 0;
  // Each field takes over the delimiter that stood after its predecessor. Going from the back
  // reads a predecessor's delimiter before it is replaced in turn: '-', '-', none over three
  // fields becomes none, '-', '-'. Going forwards would spread the first delimiter over all of
  // them.
  for (std::size_t i = mComponents.size() - 1; i >= 1; --i) {
    const char delimiter = mComponents[i - 1]->delimiter();
    KyQorUkLayerComponentField& field = *mComponents[i];
    field.mWcmatch = qorUndelimitLayerText(field.mWcmatch, delimiter);
    field.mDefaultValue = qorUndelimitLayerText(field.mDefaultValue, delimiter);
    field.setDelimiter(delimiter);
  }
  first.setDelimiter(0);
  // The stored widths are adjusted only at the two ends. In the example above the first field
  // gains 1 and the last loses 1.
  if (firstHad)
    first.mWidth += 1;
  if (!lastHad && last.delimiter())
    last.mWidth -= 1;
}

// Needs both lists in place, because a tree level finds its component through the index its
// descriptive field holds.
void KyQorUkLayerStandard::rekeyTrees()
{
  for (const auto& field : mDescriptives)
    rekey(field->root(), *this, *field, 0);
}

void KyQorUkLayerStandard::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    // The order of filing is the format: name, descriptive fields, component fields, description
    // order. The loading half below must read in the same order.
    ar << mName;
    ar.WriteCount(mDescriptives.size());
    for (const auto& field : mDescriptives)
      ar.WriteObject(field.get());
    ar.WriteCount(mComponents.size());
    for (const auto& field : mComponents)
      ar.WriteObject(field.get());
    mDescriptionOrder.Serialize(ar);
    return;
  }
  // The old fields go before anything is read. If a null field makes the load throw, the standard
  // holds just the fields read up to then.
  mDescriptives.clear();
  mComponents.clear();
  ar >> mName;
  const std::uint64_t descriptives = ar.ReadCount(2);
  for (std::uint64_t i = 0; i < descriptives; ++i) {
    KyQorUkLayerDescriptiveField* field = nullptr;
    ar >> field;
    if (!field)
      throw CArchiveException(CArchiveException::badClass, "a descriptive field is missing");
    // The list takes ownership of the raw pointer the archive handed out.
    mDescriptives.emplace_back(field);
  }
  const std::uint64_t components = ar.ReadCount(2);
  for (std::uint64_t i = 0; i < components; ++i) {
    KyQorUkLayerComponentField* field = nullptr;
    ar >> field;
    if (!field)
      throw CArchiveException(CArchiveException::badClass, "a component field is missing");
    mComponents.emplace_back(field);
  }
  mDescriptionOrder.Serialize(ar);
  // Must stay last: the descriptive fields are read before the components whose canonical codes
  // their trees need.
  rekeyTrees();
}

std::unique_ptr<KyQorUkLayerStandard> KyQorUkLayerStandard::clone() const
{
  CMemFile file;
  {
    // The inner block ends the storing archive before the memory file is rewound and read.
    CArchive out(&file, CArchive::store);
    const_cast<KyQorUkLayerStandard*>(this)->Serialize(out);
  }
  file.SeekToBegin();
  // The database is not part of the archive form, so it is handed over here. The default fields
  // made by the constructor are cleared by the load.
  auto copy = std::make_unique<KyQorUkLayerStandard>(mDatabase);
  CArchive in(&file, CArchive::load);
  copy->Serialize(in);
  return copy;
}

// ---- LayerCodeLookup ----

LayerCodeLookup::LayerCodeLookup(const KyQorUkLayerStandard* standard, int fieldIndex,
                                 std::string_view code, bool canonical)
{
  // Without a standard just the empty code is accepted.
  if (!standard) {
    mSucceeded = code.empty();
    mMessage = mSucceeded ? 0 : kTextLeft;
    return;
  }
  const KyQorUkLayerDescriptiveField* field = standard->descriptiveFieldAt(fieldIndex);
  if (!field) {
    mMessage = kNoField;
    return;
  }
  std::string text(code);
  std::string_view rest = text;
  const LayerFieldDescription* node = &field->root();
  // Cuts one value per component from the front of `rest`, going down one tree level with each
  // accepted value. With a fixed component of width 1 followed by one of width 5 with delimiter
  // '-', "A-WALL" gives "A" and "-WALL" and leaves nothing over.
  for (int k = 0; k < field->componentCount(); ++k) {
    const KyQorUkLayerComponentField* component = standard->componentFieldAt(field->componentAt(k));
    if (!component) {
      mMessage = kNoField;
      return;
    }
    if (canonical && k == 0) {
      text = component->canonical(text);
      // `rest` is a view into `text` and has to be set again once the string has been replaced.
      rest = text;
    }
    if (rest.empty()) {
      // When the code ends at an optional component, the lookup succeeds at once. The list is
      // filled up with empty values, so that it still has one entry per component.
      if (component->optional()) {
        mValues.resize(static_cast<std::size_t>(field->componentCount()));
        mSucceeded = true;
        return;
      }
      mMessage = kValueMissing;
      return;
    }
    std::string_view value;
    if (component->fixed()) {
      if (static_cast<int>(rest.size()) < component->width()) {
        mMessage = kTooShort;
        return;
      }
      value = rest.substr(0, static_cast<std::size_t>(component->width()));
    } else {
      // The next component may belong to a later descriptive field. Its delimiter ends this value;
      // without a next one, only the width does.
      const KyQorUkLayerComponentField* next =
          standard->componentFieldAt(standard->componentAfter(fieldIndex, k));
      value = cutUpTo(rest, component->width(), next ? next->delimiter() : 0);
    }
    const std::string candidate(value);
    // A component that must match accepts just the codes found under the current node; another is
    // judged by its own pattern.
    const bool fits = component->mustMatch() ? node && node->hasChild(candidate)
                                             : component->matches(candidate.c_str());
    if (!fits) {
      if (!component->optional()) {
        mMessage = kValueRefused;
        return;
      }
      // An optional component that doesn't fit gets an empty value and consumes nothing, so the
      // same text is tried on the next component.
      mValues.emplace_back();
      mMessage = kTextLeft;
      continue;
    }
    mValues.push_back(candidate);
    // A value accepted by pattern alone may have no node. From then on `node` is null, and a later
    // component that must match refuses whatever it is given.
    node = node ? node->child(candidate) : nullptr;
    rest.remove_prefix(value.size());
  }
  mSucceeded = rest.empty();
  mMessage = mSucceeded ? 0 : kTextLeft;
}

// ---- LayerNameParser ----

LayerNameParser::LayerNameParser(const KyQorUkLayerStandardsList* list, std::string_view layerName,
                                 std::string_view standardName)
{
  // With no standard found, mValid keeps its initial true, so callers have to test standard()
  // before they trust isValid().
  mStandard = list ? list->find(std::string(standardName)) : nullptr;
  if (!mStandard)
    return;
  // Text up to and including the first bar is not part of the name: "PLAN|A-WALL" is parsed as
  // "A-WALL".
  if (const std::size_t bar = layerName.find('|'); bar != std::string_view::npos)
    layerName.remove_prefix(bar + 1);
  const std::vector<int> order = mStandard->nameOrder();
  std::vector<int> optionalPositions;
  // Positions past kMaxPositions are not parsed, since the name and value arrays have just that
  // many slots.
  for (std::size_t i = 0; i < order.size() && i < KyQorUkLayerStandard::kMaxPositions; ++i)
    if (mStandard->componentFieldAt(order[i])->optional())
      optionalPositions.push_back(static_cast<int>(i));
  std::vector<std::pair<int, int>> fields;
  for (std::size_t i = 0; i < order.size() && i < KyQorUkLayerStandard::kMaxPositions; ++i)
    fields.emplace_back(order[i], static_cast<int>(i));
  // The first try uses all fields. It already covers names that stop early, because cut allows
  // optional fields to be missing at the end.
  mValid = cut(fields, layerName);
  const std::size_t k = optionalPositions.size();
  if (mValid || k == 0)
    return;
  // Then tries leaving optional fields out in other places. The mask with all bits set was the
  // first try, so counting starts one below it. The highest bit stands for the first optional
  // field: with two of them, mask 2 drops the second, mask 1 the first and mask 0 both. Leaving
  // out later fields is therefore tried before earlier ones.
  for (long long mask = (1LL << k) - 2; mask >= 0; --mask) {
    std::vector<std::pair<int, int>> subset;
    for (const auto& [component, position] : fields) {
      const auto optional = std::find(optionalPositions.begin(), optionalPositions.end(), position);
      const std::size_t bit =
          k - 1 - static_cast<std::size_t>(optional - optionalPositions.begin());
      // The end test must come first: for a field that isn't optional, `bit` has wrapped round and
      // is no valid shift count.
      if (optional == optionalPositions.end() || (mask >> bit) & 1)
        subset.emplace_back(component, position);
    }
    if (cut(subset, layerName)) {
      mValid = true;
      // cut counts only up to the last position it filled. The full count makes values() cover
      // dropped fields at the end as empty strings.
      mCount = static_cast<int>(fields.size());
      return;
    }
  }
}

std::string LayerNameParser::cutValue(int component, int next, std::string_view text) const
{
  const KyQorUkLayerComponentField& field = *mStandard->componentFieldAt(component);
  const KyQorUkLayerComponentField* following = mStandard->componentFieldAt(next);
  const int width = field.width();
  // Text shorter than the fixed width gives an empty value, which cut refuses unless the field is
  // optional.
  if (field.fixed())
    return static_cast<int>(text.size()) >= width ? std::string(text.substr(0, width)) : "";
  if (!following || following->delimiter())
    return std::string(cutUpTo(text, width, following ? following->delimiter() : 0));
  // Here the next field has no delimiter, so nothing in the text shows where this value ends. Only
  // a field with listed codes can settle it.
  const int descriptive = mStandard->descriptiveFieldOf(component);
  if (!field.mustMatch() || descriptive < 0)
    return {};
  // Takes the shortest prefix the lookup accepts. If the descriptive field has just this component
  // and lists both "A" and "AB", the text "ABX" gives "A".
  for (int length = 1; length <= width && length <= static_cast<int>(text.size()); ++length)
    if (LayerCodeLookup(mStandard, descriptive, text.substr(0, length)).succeeded())
      return std::string(text.substr(0, length));
  return {};
}

bool LayerNameParser::cut(const std::vector<std::pair<int, int>>& fields, std::string_view text)
{
  // One parser may run cut many times, so each run starts by wiping what a failed one left.
  mCount = 0;
  mOnlyDelimiter = false;
  mNames.fill({});
  mValues.fill({});
  if (fields.empty())
    return text.empty();
  std::size_t reached = 0;
  for (; reached < fields.size() && !text.empty(); ++reached) {
    const auto [component, position] = fields[reached];
    const int next = reached + 1 < fields.size() ? fields[reached + 1].first : -1;
    const KyQorUkLayerComponentField& field = *mStandard->componentFieldAt(component);
    const KyQorUkLayerComponentField* following = mStandard->componentFieldAt(next);
    const char stop = following ? following->delimiter() : 0;
    const std::string value = cutValue(component, next, text);
    if (value.empty() && !field.optional())
      return false;
    text.remove_prefix(value.size());
    if (!field.fixed() && value.size() == 1 && value[0] == field.delimiter())
      mOnlyDelimiter = true;
    // A value cut off by its width must be followed by the next field's delimiter. With width 3
    // and stop '-', "ABCD-X" gives "ABC", and the 'D' left in front refuses the name.
    if (stop && !text.empty() && text.front() != stop)
      return false;
    bool fits = field.matches(value.c_str());
    if (field.mustMatch()) {
      const KyQorUkLayerDescriptiveField* descriptive =
          mStandard->descriptiveFieldAt(mStandard->descriptiveFieldOf(component));
      // Codes are kept delimited; a bare code from an older tree counts too.
      fits = descriptive &&
             (descriptive->root().hasChild(value) ||
              descriptive->root().hasChild(qorUndelimitLayerText(value, field.delimiter())));
    }
    if (!fits)
      return false;
    // The position is the one in the full name order, even when a subset is cut, so values stay in
    // their slots and skipped positions remain empty.
    mNames[static_cast<std::size_t>(position)] = field.name();
    mValues[static_cast<std::size_t>(position)] = value;
    mCount = position + 1;
  }
  if (!text.empty())
    return false;
  // The text ran out before the fields did, which is accepted only if the remaining ones are
  // optional.
  for (std::size_t i = reached; i < fields.size(); ++i)
    if (!mStandard->componentFieldAt(fields[i].first)->optional())
      return false;
  return true;
}

// ---- free operations ----

namespace {
/// The list given, else one read from the drawing into `loaded`.
const KyQorUkLayerStandardsList* listOrLoaded(KyDbDatabase* database,
                                              const KyQorUkLayerStandardsList* list,
                                              std::unique_ptr<KyQorUkLayerStandardsList>& loaded)
{
  // A list passed in stays with the caller; a list read here belongs to `loaded`, which the caller
  // must keep for as long as it uses the result.
  if (list)
    return list;
  loaded = std::make_unique<KyQorUkLayerStandardsList>(database);
  return loaded.get();
}
} // namespace

std::string describeLayerName(KyDbDatabase* database, std::string_view layerName,
                              std::string_view standardName, const KyQorUkLayerStandardsList* list)
{
  // Declared before the parser and so destroyed after it; the parser keeps a pointer to a standard
  // inside this list.
  std::unique_ptr<KyQorUkLayerStandardsList> loaded;
  list = listOrLoaded(database, list, loaded);
  const LayerNameParser parser(list, layerName, standardName);
  // The standard is tested first because a parser without one still reports itself valid.
  if (!parser.standard() || !parser.isValid())
    return std::string(layerName);
  return parser.standard()->composeDescription(parser.values());
}

std::string findStandardForName(KyDbDatabase* database, std::string_view layerName,
                                const KyQorUkLayerStandardsList* list)
{
  std::unique_ptr<KyQorUkLayerStandardsList> loaded;
  list = listOrLoaded(database, list, loaded);
  // List order decides when a name fits several standards.
  for (int i = 0; i < list->count(); ++i) {
    const LayerNameParser parser(list, layerName, list->standardAt(i)->name());
    if (parser.isValid())
      return list->standardAt(i)->name();
  }
  return {};
}
