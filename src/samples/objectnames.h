#pragma once

// The object names of the sample pages' controls: the names the controls have always gone
// by, which tests, the user guide's pictures and accessibility tools find them with.
namespace qx7::samplesnames {

// Message board
inline constexpr char kBoardInput[] = "Edit2";
inline constexpr char kBoardSpeedField[] = "AbNumSpin1";
inline constexpr char kBoardSendButton[] = "AbColBitBtn3";
/// The colour buttons, by colour code 1..7.
inline constexpr const char *kColourButtons[] = {"AbColBitBtn2", "AbColBitBtn4", "AbColBitBtn5",
                                                 "AbColBitBtn6", "AbColBitBtn8", "AbColBitBtn9",
                                                 "AbColBitBtn10"};
inline constexpr char kReceiveDisplay[] = "LightStr1";
inline constexpr char kTransmitDisplay[] = "LightStr2";
inline constexpr char kSampleText1Button[] = "SpeedButton2";
inline constexpr char kSampleText2Button[] = "SpeedButton5";
inline constexpr char kClearInputButton[] = "SpeedButton21";
inline constexpr char kClearReceiveDisplayButton[] = "SpeedButton22";
inline constexpr char kClearTransmitDisplayButton[] = "SpeedButton24";
inline constexpr char kBoardRxIndicator[] = "StaticText1";
inline constexpr char kBoardTxIndicator[] = "StaticText2";

// Picture and file transfer
inline constexpr char kAckLamp[] = "AbLED2";
inline constexpr char kSendPicture[] = "Image4";
inline constexpr char kReceivedPicture[] = "Image6";
/// The three sample pictures, left to right.
inline constexpr const char *kSamplePictures[] = {"Image7", "Image8", "Image9"};
inline constexpr char kSendScreen[] = "Memo2";
inline constexpr char kReceiveScreen[] = "Memo3";
inline constexpr char kSendModeGroup[] = "RadioGroup1";
inline constexpr char kReceiveModeGroup[] = "RadioGroup2";
inline constexpr char kJpegButton[] = "SpeedButton26";
inline constexpr char kFileButton[] = "SpeedButton27";
inline constexpr char kClearSendButton[] = "SpeedButton28";
inline constexpr char kClearReceiveBufferButton[] = "SpeedButton25";
inline constexpr char kTransferSendButton[] = "SpeedButton30";
inline constexpr char kSendSize[] = "StaticText6";
inline constexpr char kReceiveSize[] = "StaticText7";
inline constexpr char kTransferTxIndicator[] = "StaticText8";
inline constexpr char kTransferRxIndicator[] = "StaticText9";

// Application design kit
inline constexpr char kPollingTimeField[] = "AbNumSpin6";
inline constexpr char kTimeoutField[] = "AbNumSpin7";
inline constexpr char kInitialiseButton[] = "VrDemoButton49";

} // namespace qx7::samplesnames
