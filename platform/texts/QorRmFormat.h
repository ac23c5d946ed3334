// QorRmFormat.h - printf-style formatting checked against the actual argument
// types, for format texts that come from resource tables and translators.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// Formats printf-style texts safely: every conversion is checked against the
/// type of the argument it takes before anything is printed.
class QorRmFormat {
public:
  QorRmFormat() = delete;

  /// One argument, reduced to what a conversion may print. Built implicitly
  /// from integers, enums, floating values, texts (char pointers, anything
  /// convertible to std::string_view or having c_str()) and pointers.
  class Arg {
  public:
    enum class Kind { eSigned, eUnsigned, eFloating, eText, ePointer };

    template <class T> Arg(const T& value) { set(value); }

    Kind kind() const { return mKind; }
    /// Integers as their two's complement bits, with their size in bytes.
    std::uint64_t bits() const { return mBits; }
    int size() const { return mSize; }
    double floating() const { return mFloating; }
    std::string_view text() const { return mText; }
    const void* pointer() const { return mPointer; }

  private:
    template <class T> void set(const T& value);

    Kind mKind = Kind::eSigned;
    std::uint64_t mBits = 0;
    int mSize = 0;
    double mFloating = 0;
    std::string_view mText;
    const void* mPointer = nullptr;
  };

  /// Formats `format` with the arguments into out; true when every conversion
  /// fits its argument and the counts agree. Conversions: %d %i %u %o %x %X %c
  /// take integers, %f %F %e %E %g %G %a %A floating values, %s texts, %p
  /// pointers, %% prints '%'; flags "-+ #0", a width and a precision up to
  /// 1024 are honoured and length modifiers (hh h l ll j z t L q) are ignored,
  /// since the argument's own type is known. Anything else (a mismatch, too
  /// few or too many arguments, %n, '*', a bad conversion) writes the fallback
  /// instead: the text unchanged, then each argument after a space; false.
  template <class... Args>
  static bool format(std::string& out, std::string_view format, const Args&... args)
  {
    const std::array<Arg, sizeof...(Args)> list{Arg(args)...};
    return vformat(out, format, list);
  }
  static bool vformat(std::string& out, std::string_view format, std::span<const Arg> args);
};

template <class T> void QorRmFormat::Arg::set(const T& value)
{
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    mKind = Kind::eText;
    mText = value ? std::string_view(value) : std::string_view("(null)");
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    mKind = Kind::eText;
    mText = std::string_view(value);
  } else if constexpr (requires { std::string_view(value.c_str()); }) {
    mKind = Kind::eText;
    mText = std::string_view(value.c_str());
  } else if constexpr (std::is_enum_v<V>) {
    set(static_cast<std::underlying_type_t<V>>(value));
  } else if constexpr (std::is_integral_v<V>) {
    mKind = std::is_signed_v<V> ? Kind::eSigned : Kind::eUnsigned;
    mBits = static_cast<std::uint64_t>(value);
    mSize = sizeof(V);
  } else if constexpr (std::is_floating_point_v<V>) {
    mKind = Kind::eFloating;
    mFloating = static_cast<double>(value);
  } else if constexpr (std::is_pointer_v<V> || std::is_null_pointer_v<V>) {
    mKind = Kind::ePointer;
    mPointer = value;
  } else {
    static_assert(sizeof(V) == 0, "QorRmFormat: this type has no printf-style conversion");
  }
}
