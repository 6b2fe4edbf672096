/*
 * Gathers, as string constants, the object names the air monitor's controls are given. Each value
 * is what a lookup by object name must use, so changing one breaks every search by the old name;
 * the values are kept as they stand, however little they match the constant names.
 */
#pragma once

// The object names of the air monitor's controls: the names the controls have always gone
// by, which tests, the user guide's pictures and accessibility tools find them with.
namespace qx7::airmonitornames {

// Frequency and time controls come in pairs with distinct values, such as the start buttons and
// progress bars; two controls given one value could no longer be told apart by name.
inline constexpr char kFrequencyStartButton[] = "AbColBitBtn15";
inline constexpr char kTimeStartButton[] = "AbColBitBtn1";
inline constexpr char kFrequencyProgress[] = "AbBar1";
inline constexpr char kTimeProgress[] = "AbBar2";
inline constexpr char kFrequencyChart[] = "Chart1";
inline constexpr char kTimeChart[] = "Chart2";
inline constexpr char kStartChannelList[] = "ComboBox2";
inline constexpr char kEndChannelList[] = "ComboBox3";
inline constexpr char kTimeChannelList[] = "ComboBox4";
inline constexpr char kStationGroup[] = "RadioGroup6";
inline constexpr char kTimeModeGroup[] = "RadioGroup4";
inline constexpr char kPeakShowBox[] = "CheckBox3";
inline constexpr char kPeakClearButton[] = "SpeedButton17";
inline constexpr char kPointsBox[] = "CheckBox1";
inline constexpr char kAreaLineBox[] = "CheckBox2";
inline constexpr char kSampleCountField[] = "AbNumSpin3";
inline constexpr char kSampleTimeField[] = "AbNumSpin2";
inline constexpr char kOneStepButton[] = "SpeedButton9";
inline constexpr char kAnnotationBar[] = "AbOpHourCounter1";
inline constexpr char kMemoField[] = "Edit3";
inline constexpr char kDateField[] = "Edit4";
inline constexpr char kFileNameField[] = "Edit5";
inline constexpr char kWriteMemoButton[] = "SpeedButton6";
inline constexpr char kClearMemoButton[] = "SpeedButton18";
inline constexpr char kGetDateButton[] = "SpeedButton19";
inline constexpr char kClearFileNameButton[] = "SpeedButton20";

// The waterfall, the channel statistics and the survey recorder.
inline constexpr char kStatisticsWindow[] = "StatisticsWindow";
// The statistics window's own names; StatisticsWindow gives them to the window, its table and its
// two buttons.
inline constexpr char kStatisticsTable[] = "StatisticsTable";
inline constexpr char kStatisticsCopyButton[] = "StatisticsCopyButton";
inline constexpr char kStatisticsCloseButton[] = "StatisticsCloseButton";
inline constexpr char kSurveyLamp[] = "SurveyLamp";
inline constexpr char kWaterfallEntry[] = "WaterfallEntry";
inline constexpr char kWaterfallRowsEntry[] = "WaterfallRowsEntry";
inline constexpr char kOccupancyEntry[] = "OccupancyEntry";
inline constexpr char kStatisticsEntry[] = "StatisticsEntry";
inline constexpr char kSurveyEntry[] = "SurveyEntry";

} // namespace qx7::airmonitornames
