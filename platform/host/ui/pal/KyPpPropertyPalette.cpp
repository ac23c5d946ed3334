// KyPpPropertyPalette.cpp - the rows of the property palette and setting
// their values on the selection or the current command's object.
#include "KyPpPropertyPalette.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "KyAxDbObject.h"
#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyPpPaletteExtension.h"
#include "KyPpPaletteSet.h"
#include "KyRxClass.h"

namespace {

// Compares byte by byte, ignoring case. The unsigned char parameters matter: std::tolower is
// undefined for negative values, which UTF-8 bytes above 127 would be where char is signed.
bool sameName(std::string_view a, std::string_view b)
{
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string utf8(BSTR text)
{
  std::string out;
  kyUtf8FromUtf16(kyBstrView(text), out);
  return out;
}

/// A value as the palette shows it; empty when it has no text form.
std::string textOf(const VARIANT& value)
{
  if (value.vt == VT_BOOL)
    return value.boolVal ? "Yes" : "No";
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
    return {};
  return utf8(text.bstrVal);
}

/// The palette's sink for the dynamic properties: a change from elsewhere
/// makes it show its rows anew.
class PaletteSink : public IDynamicPropertyNotify2 {
public:
  using Interfaces = KyInterfaces<IDynamicPropertyNotify2>;
  HRESULT OnChanged(IUnknown*) override
  {
    // The object that changed is ignored, as the refresh covers the whole palette: it leads
    // through PropertiesPalette to contentChanged, which gives the sinks the count listed now.
    CComPtr<IKyPpPalette> palette;
    kyppPaletteSet().GetPalette(0, &palette);
    return palette->Refresh(0, 0, 1);
  }
};

IDynamicPropertyNotify2* paletteSink()
{
  static CComPtr<CComObject<PaletteSink>> sink = CComObject<PaletteSink>::create();
  return sink.p;
}

class PropertyManager : public IKyPpPropertyManager {
public:
  using Interfaces = KyInterfaces<IKyPpPropertyManager>;
  ~PropertyManager()
  {
    // Properties may outlive the manager in the hands of their modules, so they are disconnected
    // here and stop reporting to the palette.
    for (const auto& property : mProperties)
      property->Disconnect();
  }
  HRESULT AddProperty(IDynamicProperty2* property) override
  {
    if (!property)
      return E_POINTER;
    // Keeps a property from being connected twice by one manager, so that the single Disconnect in
    // RemoveProperty matches a single Connect.
    if (find(property) != mProperties.end())
      return S_FALSE;
    mProperties.emplace_back(property);
    property->Connect(paletteSink());
    return S_OK;
  }
  HRESULT RemoveProperty(IDynamicProperty2* property) override
  {
    // A null argument needs no check of its own: AddProperty lets no null in, so the search finds
    // no match and S_FALSE comes back.
    const auto found = find(property);
    if (found == mProperties.end())
      return S_FALSE;
    (*found)->Disconnect();
    mProperties.erase(found);
    return S_OK;
  }
  HRESULT GetDynamicPropertyCount(std::int32_t* count) override
  {
    if (!count)
      return E_POINTER;
    *count = static_cast<std::int32_t>(mProperties.size());
    return S_OK;
  }
  HRESULT GetDynamicProperty(std::int32_t index, IDynamicProperty2** property) override
  {
    if (!property)
      return E_POINTER;
    *property = nullptr;
    // The sign is tested before the cast to size_t, where -1 would become a huge number. With two
    // properties the indexes 0 and 1 pass and 2 gives DISP_E_BADINDEX.
    if (index < 0 || static_cast<std::size_t>(index) >= mProperties.size())
      return DISP_E_BADINDEX;
    return mProperties[static_cast<std::size_t>(index)].CopyTo(property);
  }
  const std::vector<CComPtr<IDynamicProperty2>>& properties() const { return mProperties; }

private:
  std::vector<CComPtr<IDynamicProperty2>>::iterator find(IDynamicProperty2* property)
  {
    // Matches the raw interface pointer, not the COM identity, so a property has to be removed
    // through the same IDynamicProperty2 pointer it was added with.
    return std::ranges::find(mProperties, property, &CComPtr<IDynamicProperty2>::p);
  }

  std::vector<CComPtr<IDynamicProperty2>> mProperties;
};

std::map<const KyRxClass*, CComPtr<CComObject<PropertyManager>>>& managers()
{
  // A static inside the function is made at first use, so the map is ready even for a caller that
  // runs during static initialization.
  static std::map<const KyRxClass*, CComPtr<CComObject<PropertyManager>>> all;
  return all;
}

CComPtr<IUnknown>& commandObject()
{
  static CComPtr<IUnknown> object;
  return object;
}

/// The dynamic properties of a class and its parents, the class's own first.
std::vector<CComPtr<IDynamicProperty2>> propertiesOf(const KyRxClass* cls)
{
  // With p on a class and q on its parent the result is p, q. A null cls gives an empty list,
  // which covers a command's object with no known class.
  std::vector<CComPtr<IDynamicProperty2>> out;
  for (; cls; cls = cls->myParent())
    if (const auto found = managers().find(cls); found != managers().end())
      out.insert(out.end(), found->second->properties().begin(), found->second->properties().end());
  return out;
}

/// The automation face the dynamic properties get of a selected entity.
class EntityObject : public IKyaDbObject {
public:
  using Interfaces = KyInterfaces<IKyaDbObject>;
  explicit EntityObject(KyDbObjectId id) : mId(id) {}
  HRESULT get_ObjectID(KyDbObjectId* id) override
  {
    if (!id)
      return E_POINTER;
    *id = mId;
    return S_OK;
  }

private:
  // Just the id is held, not an open entity, so this object can be kept in Selected after the
  // entity was read.
  KyDbObjectId mId;
};

std::string colorText(const KyCmColor& color)
{
  return color.isByLayer()   ? "BYLAYER"
         : color.isByBlock() ? "BYBLOCK"
                             : std::to_string(color.colorIndex());
}

std::optional<KyCmColor> colorOf(const std::string& text)
{
  KyCmColor color;
  if (sameName(text, "BYLAYER"))
    color.setColorMethod(KyCm::kByLayer);
  else if (sameName(text, "BYBLOCK"))
    color.setColorMethod(KyCm::kByBlock);
  else {
    int index = 0;
    // from_chars stops at the first character that is no digit, so the end has to be compared too:
    // "12x" parses as 12 but is refused, as are an empty text, "0" and "256".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc() || end != text.data() + text.size() || index < 1 || index > 255)
      return std::nullopt;
    color.setColorIndex(static_cast<std::uint16_t>(index));
  }
  return color;
}

/// The general properties every entity has, read and set.
struct General {
  const char* name;
  std::string (*read)(const KyDbEntity&);
  Kymo::ErrorStatus (*write)(KyDbEntity&, const std::string&);
};

// The order of this table is relied on elsewhere: refusal picks its checks by the positions 0, 1
// and 2, and Selected::general holds its values in the same order. Color's write dereferences the
// result of colorOf, so refusal must have accepted the text first.
const General kGeneral[] = {
    {"Layer", [](const KyDbEntity& e) { return e.layer(); },
     [](KyDbEntity& e, const std::string& v) { return e.setLayer(v); }},
    {"Color", [](const KyDbEntity& e) { return colorText(e.color()); },
     [](KyDbEntity& e, const std::string& v) { return e.setColor(*colorOf(v)); }},
    {"Linetype", [](const KyDbEntity& e) { return e.linetype(); },
     [](KyDbEntity& e, const std::string& v) { return e.setLinetype(v); }},
};

/// Why `value` can't be `general`'s value in `db`; empty when it can.
std::string refusal(const General& general, const std::string& value, KyDbDatabase& db)
{
  const auto hasRecord = [&value](KyDbObjectId table) {
    KyDbOpenGuard<KyDbSymbolTable> records(table, KyDbOpenMode::eForRead);
    // A table that can't be opened counts as having no such record, so the value is refused.
    return records && records->has(value);
  };
  // The names are compared as pointers, which works because general is an entry of kGeneral itself
  // and not one built with an equal text.
  if (general.name == kGeneral[0].name && !hasRecord(db.layerTableId()))
    return "The drawing has no layer \"" + value + "\".";
  if (general.name == kGeneral[1].name && !colorOf(value))
    return "A color is BYLAYER, BYBLOCK or 1-255.";
  if (general.name == kGeneral[2].name && !sameName(value, "BYLAYER") &&
      !sameName(value, "BYBLOCK") && !hasRecord(db.linetypeTableId()))
    return "The drawing has no linetype \"" + value + "\".";
  return {};
}

/// What one selected entity shows: its general values, class and automation face.
struct Selected {
  // Parallel to kGeneral: general[1] is the color text. It stays empty for a command's object,
  // which gets no general rows.
  std::vector<std::string> general;
  const KyRxClass* cls = nullptr;
  CComPtr<IUnknown> object;
};

std::vector<Selected> readSelection()
{
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  std::vector<Selected> out;
  out.reserve(ids.size());
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    // An id that doesn't open is left out, so the result can be shorter than the selection.
    if (!entity)
      continue;
    Selected& s = out.emplace_back();
    for (const General& general : kGeneral)
      s.general.push_back(general.read(*entity));
    s.cls = entity->isA();
    // The temporary pointer from create lasts to the end of the statement, so s.object has taken
    // its own reference before the temporary lets go.
    s.object = CComObject<EntityObject>::create(id).p->GetUnknown();
  }
  return out;
}

/// The dynamic properties the classes of every selected entity have.
std::vector<CComPtr<IDynamicProperty2>> sharedProperties(const std::vector<Selected>& selected)
{
  // Collected per class, so that the parents are walked once however many selected entities share
  // the class.
  std::map<const KyRxClass*, std::vector<CComPtr<IDynamicProperty2>>> byClass;
  for (const Selected& s : selected)
    if (!byClass.contains(s.cls))
      byClass.emplace(s.cls, propertiesOf(s.cls));
  // Starts from one class's properties and strikes out those another class lacks. With p and q on
  // one class and q and r on the other, q is left. The selection must not be empty, or there is no
  // first class to start from.
  std::vector<CComPtr<IDynamicProperty2>> out = byClass.begin()->second;
  for (const auto& entry : byClass) {
    // A named reference, not a structured binding: clang 14 lets no lambda capture those.
    const auto& properties = entry.second;
    std::erase_if(out, [&properties](const CComPtr<IDynamicProperty2>& p) {
      return std::ranges::find(properties, p.p, &CComPtr<IDynamicProperty2>::p) == properties.end();
    });
  }
  return out;
}

/// The name an enumerated property gives its value; the value's own text otherwise.
std::string shownValue(IDynamicProperty2* property, const VARIANT& value)
{
  // List entries are matched by their text form, so an entry stored as a short 2 still matches a
  // long 2. If that entry is named "Dashed", the row shows Dashed instead of 2.
  const std::string text = textOf(value);
  CComPtr<IDynamicEnumProperty> list = kyComQuery<IDynamicEnumProperty>(property);
  std::int32_t count = 0;
  if (!list || FAILED(list->GetNumPropertyValues(&count)))
    return text;
  for (std::int32_t i = 0; i < count; ++i) {
    CComVariant data;
    CComBSTR name;
    if (SUCCEEDED(list->GetPropValueData(i, &data)) && textOf(data) == text &&
        SUCCEEDED(list->GetPropValueName(i, &name)))
      return utf8(name);
  }
  return text;
}

/// The value of an enumerated property whose listed name is `text`; else the text itself.
CComVariant listedValue(IDynamicProperty2* property, const std::string& text)
{
  // The reverse of shownValue: "dashed" typed for an entry named "Dashed" gives that entry's data.
  // Text that matches no name goes on as a string, which putDynamicValue converts to the
  // property's type.
  CComPtr<IDynamicEnumProperty> list = kyComQuery<IDynamicEnumProperty>(property);
  std::int32_t count = 0;
  if (list && SUCCEEDED(list->GetNumPropertyValues(&count)))
    for (std::int32_t i = 0; i < count; ++i) {
      CComBSTR name;
      CComVariant data;
      if (SUCCEEDED(list->GetPropValueName(i, &name)) && sameName(utf8(name), text) &&
          SUCCEEDED(list->GetPropValueData(i, &data)))
        return data;
    }
  return CComVariant(CComBSTR::fromUtf8(text).view());
}

std::string textProperty(IDynamicProperty2* property, HRESULT (IDynamicProperty2::*get)(BSTR*))
{
  CComBSTR text;
  return SUCCEEDED((property->*get)(&text)) ? utf8(text) : std::string();
}

/// A row of a dynamic property over the listed objects; none when the
/// property is enabled for none of them (it is no property of theirs).
std::optional<KyPpRow> dynamicRow(IDynamicProperty2* property,
                                  const std::vector<Selected>& selected)
{
  KyPpRow row{textProperty(property, &IDynamicProperty2::GetCategoryName),
              textProperty(property, &IDynamicProperty2::GetDisplayName),
              {}};
  std::int32_t readOnly = 0;
  // A failed query leaves the row writable; it takes a successful nonzero answer to make it
  // read-only.
  row.readOnly = SUCCEEDED(property->IsPropertyReadOnly(&readOnly)) && readOnly;
  // Without a value until the first object has been read, which keeps "nothing read yet" apart
  // from a value whose text is empty.
  std::optional<std::string> shared;
  bool anyEnabled = false;
  for (const Selected& s : selected) {
    std::int32_t enabled = 1;
    // One object that has the property disabled disables the whole row, while one enabled object
    // is enough to keep it listed. Enabled for one of two objects, the row is listed as disabled;
    // for neither, there is no row. A failed call counts as disabled.
    if (FAILED(property->IsPropertyEnabled(s.object, &enabled)) || !enabled)
      row.enabled = false;
    else
      anyEnabled = true;
    CComVariant value;
    // Values 5 and 5 show 5; 5 and 7 show kKyPpVaries. A value that can't be read takes part in
    // the comparison as an empty text.
    const std::string text = SUCCEEDED(property->GetCurrentValueData(s.object, &value))
                                 ? shownValue(property, value)
                                 : std::string();
    if (!shared)
      shared = text;
    else if (*shared != text)
      shared = kKyPpVaries;
  }
  if (!anyEnabled)
    return std::nullopt;
  row.value = shared.value_or("");
  return row;
}

void addDynamicRows(std::vector<KyPpRow>& rows,
                    const std::vector<CComPtr<IDynamicProperty2>>& properties,
                    const std::vector<Selected>& listed)
{
  for (const auto& property : properties)
    if (std::optional<KyPpRow> row = dynamicRow(property, listed))
      rows.push_back(std::move(*row));
}

std::vector<KyPpRow> selectionRows()
{
  const std::vector<Selected> selected = readSelection();
  if (selected.empty())
    return {};
  std::vector<KyPpRow> rows;
  for (std::size_t g = 0; g < std::size(kGeneral); ++g) {
    // Comparing with the first entity is enough, since entities equal to it are equal to one
    // another. selected[0] exists because an empty selection has returned above.
    const bool same = std::ranges::all_of(
        selected, [&](const Selected& s) { return s.general[g] == selected[0].general[g]; });
    rows.push_back({"General", kGeneral[g].name, same ? selected[0].general[g] : kKyPpVaries});
  }
  addDynamicRows(rows, sharedProperties(selected), selected);
  return rows;
}

/// The class of the database object a command's object stands for: the one
/// it holds in memory, else the one of its id; null for none.
const KyRxClass* classBehind(IUnknown* object)
{
  // The object in memory is asked for first, as this way needs no id that can be opened.
  if (CComPtr<IKyaDbObjectHolder> holder = kyComQuery<IKyaDbObjectHolder>(object)) {
    KyDbObject* held = nullptr;
    if (SUCCEEDED(holder->heldObject(&held)) && held) {
      // The class is read before the object is handed back, because held must not be used after
      // objectReturned.
      const KyRxClass* cls = held->isA();
      holder->objectReturned(held);
      return cls;
    }
  }
  CComPtr<IKyaDbObject> wrapper = kyComQuery<IKyaDbObject>(object);
  KyDbObjectId id;
  if (!wrapper || FAILED(wrapper->get_ObjectID(&id)))
    return nullptr;
  KyDbOpenGuard<KyDbObject> opened(id, KyDbOpenMode::eForRead);
  return opened ? opened->isA() : nullptr;
}

/// The command's object as the one listed object its class's dynamic
/// properties are asked about.
std::vector<Selected> commandListed()
{
  // The result has exactly one entry, so callers may use listed[0]. Its cls can be null, for which
  // propertiesOf returns nothing.
  Selected s;
  s.cls = classBehind(commandObject());
  s.object = commandObject();
  return {s};
}

std::string nameOfMember(ITypeInfo& info, DISPID id)
{
  CComBSTR name;
  return SUCCEEDED(info.GetDocumentation(id, &name, nullptr, nullptr, nullptr)) ? utf8(name)
                                                                                : std::string();
}

/// The readable automation properties of an object, in their order.
std::vector<KyPpRow> automationRows(IUnknown* object, const char* category)
{
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  CComPtr<ITypeInfo> info;
  TYPEATTR* attr = nullptr;
  // Tested left to right, each call relying on the one before. GetTypeAttr comes last, so a return
  // here leaves no attribute block to release.
  if (!dispatch || FAILED(dispatch->GetTypeInfo(0, 0, &info)) || FAILED(info->GetTypeAttr(&attr)))
    return {};
  std::map<DISPID, bool> writable;
  std::vector<DISPID> order;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(info->GetFuncDesc(i, &f)))
      continue;
    if (f->invkind == INVOKE_PROPERTYGET && !writable.contains(f->memid))
      order.push_back(f->memid);
    // The getter and setter of a property are separate functions with the same memid, and the or
    // keeps a setter already seen from being forgotten. With a getter and a setter under id 3,
    // writable[3] ends true; with the getter alone it is false and the row becomes read-only.
    writable[f->memid] = writable[f->memid] || f->invkind == INVOKE_PROPERTYPUT;
    // A description got from the type info has to be given back to it; the attribute block follows
    // after the loop, whose bound reads attr->cFuncs.
    info->ReleaseFuncDesc(f);
  }
  info->ReleaseTypeAttr(attr);
  std::vector<KyPpRow> rows;
  for (DISPID id : order) {
    KyPpRow& row = rows.emplace_back(KyPpRow{category, {}, {}});
    DISPPARAMS none;
    CComVariant value;
    // A property whose read fails still gets its row, with an empty value.
    if (SUCCEEDED(dispatch->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                                   nullptr)))
      row.value = textOf(value);
    row.name = nameOfMember(*info, id);
    row.readOnly = !writable[id];
  }
  return rows;
}

} // namespace

CComPtr<IKyPpPropertyManager> kyppPropertyManager(const KyRxClass* cls)
{
  if (!cls)
    return {};
  // operator[] adds an empty entry for a class seen for the first time and the next lines fill it,
  // so later calls for that class return the same manager.
  auto& manager = managers()[cls];
  if (!manager)
    manager = CComObject<PropertyManager>::create();
  return manager.p;
}

void kyppClearPropertyManagers()
{
  // Drops the map's references. A manager nobody else holds is destroyed and disconnects its
  // properties; one still held elsewhere is no longer found by propertiesOf.
  managers().clear();
}

void kyedSetIUnknownForCurrentCommand(IUnknown* object)
{
  // Stored before the sinks are told, so that the count they get is the new one: 1 for an object,
  // the size of the selection after a null.
  commandObject() = object;
  kyppPaletteSet().contentChanged(kyppListedCount());
}

CComPtr<IUnknown> kyedGetIUnknownForCurrentCommand()
{
  return commandObject();
}

std::int32_t kyppListedCount()
{
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  // A command's object hides the selection: with three entities selected and an object set the
  // count is 1, in line with kyppRows, which then leaves the selection out.
  return commandObject() ? 1 : static_cast<std::int32_t>(ids.size());
}

std::vector<KyPpRow> kyppRows()
{
  std::vector<KyPpRow> rows;
  if (commandObject()) {
    // The command's own properties, then those the modules gave the class
    // of the object it stands for.
    rows = automationRows(commandObject(), "Command");
    const std::vector<Selected> listed = commandListed();
    addDynamicRows(rows, propertiesOf(listed[0].cls), listed);
  } else {
    rows = selectionRows();
  }
  const KyPpListedData listed = kyppListedExtendedData();
  if (listed.data) {
    // Built apart from the other rows, so that the enabled switch touches just these before they
    // go in front or behind.
    std::vector<KyPpRow> extended = automationRows(listed.data, kKyPpExtendedCategory);
    for (KyPpRow& row : extended)
      row.enabled = listed.enabled;
    rows.insert(listed.first ? rows.begin() : rows.end(), extended.begin(), extended.end());
  }
  return rows;
}

std::string kyppDump(const std::vector<KyPpRow>& rows)
{
  std::string out;
  const std::string* category = nullptr;
  for (const KyPpRow& row : rows) {
    // A heading is written when the category differs from that of the row before, so rows of one
    // category have to be adjacent to share it. Layer = 0 and Color = BYLAYER give the line
    // General and two indented lines below it.
    if (!category || *category != row.category)
      out += (row.category.empty() ? std::string("Misc") : row.category) + "\n";
    category = &row.category;
    out += "  " + row.name + " = " + row.value;
    // Disabled wins over read-only: a row that is both shows just (disabled).
    if (!row.enabled)
      out += " (disabled)";
    else if (row.readOnly)
      out += " (read-only)";
    out += "\n";
  }
  return out;
}

namespace {

/// The listed dynamic property shown as `name` (any case); null for none.
CComPtr<IDynamicProperty2> dynamicNamed(const std::vector<CComPtr<IDynamicProperty2>>& properties,
                                        const std::vector<Selected>& listed,
                                        const std::string& name)
{
  // A property that matches by name but is enabled for none of the objects has no row, so it is
  // passed over and the search goes on to a later one of that name.
  for (const auto& candidate : properties)
    if (sameName(textProperty(candidate, &IDynamicProperty2::GetDisplayName), name) &&
        dynamicRow(candidate, listed))
      return candidate;
  return {};
}

/// Sets the dynamic property on every listed object; why not, else empty.
std::string putDynamicValue(IDynamicProperty2* property, const std::vector<Selected>& listed,
                            const std::string& value)
{
  // Both callers got the property from dynamicNamed with the same listed objects, which has
  // already found a row for it.
  const std::optional<KyPpRow> row = dynamicRow(property, listed);
  assert(row && "only a listed property is set");
  // One listed object with the property disabled is enough to refuse here, and then the others
  // aren't changed either.
  if (!row->enabled || row->readOnly)
    return row->name + " can't be changed now.";
  CComVariant data = listedValue(property, value);
  VARTYPE type = VT_EMPTY;
  // Converted once before the loop, so a text of the wrong kind is turned down with no object
  // changed. A property that reports no type gets the data unconverted.
  if (SUCCEEDED(property->GetCurrentValueType(&type)) && type != VT_EMPTY &&
      FAILED(data.ChangeType(type)))
    return "\"" + value + "\" is no value of " + row->name + ".";
  std::string why;
  // A refusal doesn't end the loop: the objects after it still get the value, and the message is
  // returned at the end.
  for (const Selected& s : listed)
    if (FAILED(property->SetCurrentValueData(s.object, data)))
      why = row->name + " refused \"" + value + "\".";
  return why;
}

/// Puts `value` into the command object's property `name`, as the type its
/// current value has; a property its object's class was given goes through
/// that property.
std::string setCommandValue(IUnknown* object, const std::string& name, const std::string& value)
{
  CComPtr<IDispatch> dispatch = kyComQuery<IDispatch>(object);
  const CComBSTR wide = CComBSTR::fromUtf8(name);
  const OLECHAR* names[] = {wide.m_str};
  DISPID id = DISPID_UNKNOWN;
  // The object's own automation names come first; the dynamic properties of its class are tried
  // when it has no IDispatch or doesn't know the name.
  if (!dispatch || FAILED(dispatch->GetIDsOfNames(GUID_NULL, names, 1, 0, &id))) {
    const std::vector<Selected> listed = commandListed();
    if (CComPtr<IDynamicProperty2> property =
            dynamicNamed(propertiesOf(listed[0].cls), listed, name))
      return putDynamicValue(property, listed, value);
    return "The palette shows no property " + name + ".";
  }
  DISPPARAMS none;
  CComVariant current;
  CComVariant argument(CComBSTR::fromUtf8(value).view());
  // The current value is read to learn the type. If it is a double, "3" is sent as the number 3;
  // if it can't be read or is empty, the text is sent as a string.
  if (SUCCEEDED(dispatch->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &current, nullptr,
                                 nullptr)) &&
      current.vt != VT_EMPTY && FAILED(argument.ChangeType(current.vt)))
    return "\"" + value + "\" is no value of " + name + ".";
  // IDispatch wants the new value of a property put as a named argument with the id
  // DISPID_PROPERTYPUT, hence one argument in all and one named.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&argument, &named, 1, 1};
  if (FAILED(dispatch->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr,
                              nullptr)))
    return name + " refused \"" + value + "\".";
  return {};
}

/// Opens each selected entity once for write inside one undo step and sets
/// the general property on it.
std::string setGeneralValue(const General& general, const std::vector<KyDbObjectId>& ids,
                            const std::string& value)
{
  // Needs at least one id, which kyppSetValue checks before it calls.
  KyDbDatabase* db = ids.front().database();
  // Checked before the undo group opens, so a refused value opens no undo step and Color's write
  // can rely on a text that colorOf accepts.
  if (std::string why = refusal(general, value, *db); !why.empty())
    return why;
  KyDbUndoController& undo = *db->undoController();
  undo.beginGroup();
  std::string why;
  // There is no return inside the loop: endGroup has to follow beginGroup even when an entity
  // fails. The entities after it are still set.
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    if (!entity || general.write(*entity, value) != Kymo::eOk)
      why = std::string(general.name) + " could not be set on every object.";
  }
  undo.endGroup();
  return why;
}

/// Sets a dynamic property on every selected entity inside one undo step.
std::string setDynamicValue(const std::string& name, const std::string& value)
{
  const std::vector<Selected> selected = readSelection();
  // Looked up before the group opens, so an unknown name returns without an undo step.
  CComPtr<IDynamicProperty2> property = dynamicNamed(sharedProperties(selected), selected, name);
  if (!property)
    return "The palette shows no property " + name + ".";
  KyDbUndoController& undo = *hostApplicationServices()->workingDatabase()->undoController();
  undo.beginGroup();
  // The message is kept until the group is closed and not returned directly, so that beginGroup
  // and endGroup stay paired.
  const std::string why = putDynamicValue(property, selected, value);
  undo.endGroup();
  return why;
}

} // namespace

std::string kyppSetValue(const std::string& name, const std::string& value)
{
  std::string why;
  // While a command's object is set the selection is left alone, even for a name such as Layer.
  if (commandObject()) {
    why = setCommandValue(commandObject(), name, value);
  } else {
    std::vector<KyDbObjectId> ids;
    kyedGetCurrentSelectionSet(ids);
    // General names are looked up first, in any case: "color" reaches the general Color before a
    // dynamic property shown under the same name.
    const auto general = std::ranges::find_if(
        kGeneral, [&name](const General& g) { return sameName(g.name, name); });
    if (ids.empty())
      why = "Nothing is selected.";
    else if (general != std::end(kGeneral))
      why = setGeneralValue(*general, ids, value);
    else
      why = setDynamicValue(name, value);
  }
  if (!why.empty())
    return why;
  kyppPaletteSet().contentChanged(kyppListedCount());
  kyedInterruptPrompt();
  return {};
}
