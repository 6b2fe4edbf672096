#pragma once

// The object names of the tools' dialogs: the names they have always gone by, which tests,
// the user guide's pictures and accessibility tools find them with.
namespace qx7::toolsnames {

inline constexpr char kKeypadDialog[] = "KeyForm1";
inline constexpr char kGeneratorDialog[] = "AssignForm1";
inline constexpr char kBinaryCodeDialog[] = "HexKeyForm1";
inline constexpr char kConverterDialog[] = "ConversionForm1";

} // namespace qx7::toolsnames
