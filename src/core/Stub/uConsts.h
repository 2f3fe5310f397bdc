#pragma once
// The product's fixed names, file names and registry keys.
#include <array>
#include <string_view>

namespace stub {

inline constexpr std::u16string_view DEF_COMPANY_NAME = u"Lumivane";
inline constexpr std::u16string_view DEF_PRODUCT_NAME = u"Gearwise";
inline constexpr std::u16string_view DEF_PRODUCT_NAME_FOR_URLS = u"gearwise";
inline constexpr std::u16string_view DEF_PRODUCT_NAME_FULL = u"Lumivane Gearwise";  // company + " " + product
inline constexpr std::u16string_view DEF_PRODUCT_YEAR = u"2018";

// The full installer's name in the temp directory; fixed so that a later run can resume the download.
inline constexpr std::u16string_view SETUP_TEMP_FILE_NAME = u"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise_setup.exe";
// The folder of its own, under the temp directory, that holds it: writable only by administrators.
inline constexpr std::u16string_view SETUP_TEMP_FOLDER_NAME = u"6513270E-269E-4D37-B2A7-4DE452E6B438_gearwise";

// Name of the single-instance mutex and of the message broadcast to a running stub.
inline constexpr std::u16string_view StubInstanceName =
    u"6513270E-269E-4D37-B2A7-4DE452E6B438_stub_installer_Lumivane_Gearwise";

// The full product's uninstall entry (HKEY_LOCAL_MACHINE); its presence means the product is installed.
inline constexpr std::u16string_view PRODUCT_UNINSTALL_GUID = u"D23F0824-128B-4F33-8C5C-7FD0A6A3A450";
inline constexpr std::u16string_view PRODUCT_UNINSTALL_KEY =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{D23F0824-128B-4F33-8C5C-7FD0A6A3A450}_is1";

// The full product's settings key (HKEY_LOCAL_MACHINE), formatted with company and product name.
inline constexpr std::u16string_view SETTINGS_KEY_FORMAT = u"SOFTWARE\\%s\\%s\\2.x\\Settings";
inline constexpr std::u16string_view SETTINGS_LANGUAGE_VALUE = u"General.Language";

// Developer overrides of the vendor hosts (HKEY_LOCAL_MACHINE), for local and staging servers.
inline constexpr std::u16string_view STUB_DEV_KEY = u"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
inline constexpr std::u16string_view STUB_DEV_WEB_SERVICE_BASE = u"WebServiceBase";
inline constexpr std::u16string_view STUB_DEV_DOWNLOAD_BASE = u"DownloadBase";
inline constexpr std::u16string_view STUB_DEV_ANALYTICS_BASE = u"AnalyticsBase";

// Paths behind the hosts. "%s" is the one insert of each template.
inline constexpr std::u16string_view DOWNLOAD_PATH_TEMPLATE = u"/en/gearwise%s/gearwise-setup.exe";
inline constexpr std::u16string_view ANALYTICS_COLLECTOR_PATH = u"/collect";
inline constexpr std::u16string_view LICENSE_PATH_TEMPLATE = u"/%s/license/";
inline constexpr std::u16string_view PRIVACY_PATH_TEMPLATE = u"/%s/privacy/";

// Device words of the stub's file name; entry 0 stands for "all devices" and is never matched.
inline constexpr std::array<std::u16string_view, 32> DeviceNames = {
    u"ALLDEVICES", u"AUDIO",     u"BIOS",     u"BLUETOOTH",   u"BLURAY",    u"CAMERA",  u"CD",
    u"CPU",        u"DISK",      u"DISPLAY",  u"DVD",         u"GRAPHICS",  u"HDD",     u"LAPTOP",
    u"MFP",        u"MODEM",     u"MONITOR",  u"MOTHERBOARD", u"MOUSE",     u"NETBOOK", u"NETWORK",
    u"NOTEBOOK",   u"PORTABLEDEVICE",         u"PRINTER",     u"SCANNER",   u"SCSI",    u"SOUND",
    u"VGA",        u"VIDEOCARD", u"WEBCAM",   u"WIFI",        u"WIRELESS",
};

}  // namespace stub
