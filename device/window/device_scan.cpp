// The device scan of Timer3 and the identification of the two channels.
#include "app/form1.h"
#include "device/channel_opening.h"

namespace {

// These are compared with the kind byte of the identification reply to tell the devices apart.
constexpr char kInterfaceKind = 'K';
constexpr char kProgrammerKind = 'M';
constexpr char kMeterKind = 'L';
// Written to the meter once it is identified.
constexpr std::array<std::uint8_t, 4> kMeterStart = {0x00, 0x02, 0x00, 0x00};

// Each char is taken as one Latin-1 code unit, so the reply bytes map one-to-one.
QString Latin1(const std::string &text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

void TForm1::Timer3Timer(TObject *) { CheckFT(); }

// Timer3 calls this on every tick until both channels are connected.
void TForm1::CheckFT() {
    Timer14->SetEnabled(false);
    // Without the loaded library there is nothing to list, so the scan does nothing.
    if (DllLoaded == 0) return;
    const d2xx::FtApi &api = FtdiDll.Api();
    // Only the number of devices is asked for. ScanChannel then tries each index up to that count.
    KlineChannel.Status = api.FT_ListDevices(&FtDeviceCount, nullptr, FT_LIST_NUMBER_ONLY);
    // A failed listing closes both channels and marks both as disconnected, so the next tick
    // rescans from scratch.
    if (KlineChannel.Status != FT_OK) {
        ErrorFT();
        ErrorFT_TIV();
        return;
    }
    bool interfaceJustConnected = false;
    // Only a channel that is not yet connected is scanned. An identified interface starts Timer1
    // and locks its two edits.
    if (KlineConnected == 0 && ScanChannel(KlineChannel, &TForm1::OdczytNrDev)) {
        KlineConnected = 1;
        ShowChannelStatus(Panel164, true);
        Timer1->SetEnabled(true);
        Edit14->SetEnabled(false);
        Edit15->SetEnabled(false);
        interfaceJustConnected = true;
    }
    // The meter channel is not scanned in the same tick as the interface's connection. This keeps
    // the device the interface just opened from being offered to the meter's scan.
    if (!interfaceJustConnected && TivarConnected == 0 && ScanChannel(TivarChannel, &TForm1::OdczytNrDevTIV)) {
        std::uint32_t written = 0;
        // The start bytes go to the meter right after identification. The write status is stored
        // in the channel.
        TivarChannel.Status = api.FT_Write(TivarChannel.Handle, kMeterStart.data(), kMeterStart.size(), &written);
        TivarConnected = 1;
        ShowChannelStatus(Panel393, true);
        // Bytes left from an earlier connection are dropped before Timer15 starts reading.
        TivarByteRing.Reset();
        Timer15->SetEnabled(true);
    }
    // The scan timer stops only once both channels are connected. ErrorFT and ErrorFT_TIV turn it
    // back on.
    if (KlineConnected == 1 && TivarConnected == 1) Timer3->SetEnabled(false);
}

// Tries each listed device in turn and keeps the first one the identify member accepts. A rejected
// device is closed before the next index is tried.
bool TForm1::ScanChannel(device::DeviceChannel &channel, bool (TForm1::*identify)()) {
    const d2xx::FtApi &api = FtdiDll.Api();
    for (std::uint32_t index = 0; index < FtDeviceCount; ++index) {
        if (!device::OpenChannel(api, channel, index)) continue;
        if ((this->*identify)()) return true;
        // The identification's error routine may have closed it already.
        device::CloseChannel(api, channel);
    }
    return false;
}

bool TForm1::OdczytNrDev() {
    // A missing library or an unopened handle rejects the device without calling the error
    // routine.
    if (DllLoaded == 0 || KlineChannel.Handle == nullptr) return false;
    const d2xx::FtApi &api = FtdiDll.Api();
    const device::Reply id = device::ExchangeIdentification(api, KlineChannel);
    // Any outcome other than Received closes the channel through ErrorFT and rejects the device.
    if (id.outcome != device::ReplyOutcome::Received) {
        ErrorFT();
        return false;
    }
    QString deviceName;
    switch (id.text[device::kDeviceKindByte]) {
        case kInterfaceKind: deviceName = QStringLiteral("Interfejs USB-QM"); break;
        case kProgrammerKind: deviceName = QStringLiteral("Programator MZDK07"); break;
        // An unknown kind byte rejects the device without an error, so ScanChannel closes it and
        // moves on.
        default: return false;
    }
    // The version is asked for, and the edits are filled, only while one of the two panels is lit
    // and Edit21 is enabled.
    if ((Lit(Panel162) || Lit(Panel163)) && Edit21->Enabled()) {
        const device::Reply version = device::AskVersion(api, KlineChannel);
        // Only a library failure is treated as an error. A timeout keeps the device connected.
        if (version.outcome == device::ReplyOutcome::LibraryFailed) {
            ErrorFT();
            return false;
        }
        // A version that does not come in time leaves the shown one; no stale bytes are shown.
        if (version.outcome == device::ReplyOutcome::Received) {
            Label155->SetCaption("SOFT:" + Latin1(version.text));
            ConnectedInterface.version = Label155->Caption();
        }
        Edit14->SetText(deviceName);
        Edit15->SetText(Latin1(id.text));
        ConnectedInterface.name = deviceName;
        ConnectedInterface.number = Edit15->Text();
    }
    return true;
}

bool TForm1::OdczytNrDevTIV() {
    if (DllLoaded == 0 || TivarChannel.Handle == nullptr) return false;
    const device::Reply id = device::ExchangeIdentification(FtdiDll.Api(), TivarChannel);
    if (id.outcome != device::ReplyOutcome::Received) {
        ErrorFT_TIV();
        return false;
    }
    // The device is accepted only when its kind byte marks a meter.
    return id.text[device::kDeviceKindByte] == kMeterKind;
}
