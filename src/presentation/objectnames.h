#pragma once

// The object names of the presentation's controls: the names the controls have always gone
// by, which tests, the user guide's pictures and accessibility tools find them with.
namespace qx7::presentationnames {

inline constexpr char kHelpPicture[] = "HelpImage1";

} // namespace qx7::presentationnames
