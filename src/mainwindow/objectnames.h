#pragma once

// The object names of the main window's controls: the names the controls have always gone
// by, which tests, the user guide's pictures and accessibility tools find them with.
namespace qx7::mainwindownames {

inline constexpr char kModelList[] = "ComboBox5";
inline constexpr char kPages[] = "PageControl1";
inline constexpr char kSamplesPages[] = "PageControl4";
inline constexpr char kAirMonitorPages[] = "PageControl2";
inline constexpr char kConfirmDialog[] = "TOKBottomDlg1";
inline constexpr char kConfirmLine1[] = "Label1";
inline constexpr char kConfirmLine2[] = "Label2";
inline constexpr char kConfirmOk[] = "OKBtn";
inline constexpr char kConfirmCancel[] = "CancelBtn";

} // namespace qx7::mainwindownames
