#pragma once
// The campaign attribution of this run: what the vendor's SID service said about the campaign that
// brought the user, and what follows from it (campaign class, arguments for the full installer).
#include <string>
#include <string_view>

namespace stub {

struct TCampaignData {
  std::u16string Sid;  // the SID whose data was loaded; empty when that data could not be read
  std::u16string Clkid;
  std::u16string ClientId;
  std::u16string Browser;  // normalized with NormalizeBrowser
  std::u16string Auid;
  std::u16string Msclkid;
  std::u16string Gclid;
  std::u16string DataUrlSubfolder;
  std::u16string Src;            // marker "src", "test" and the strings of "all", joined with "-"
  std::u16string CampaignClass;  // ClassifySource(Src)
  std::u16string InstallerArgs;  // appended to the full installer's command line when Loaded
  bool Loaded = false;           // the last campaign-data reply was read successfully
};

// Written once during start-up on the UI thread, read afterwards by the engine's threads.
extern TCampaignData CampaignData;

// "Chrome" -> "Google Chrome", "Yandex Browser" -> "Yandex" (ASCII case ignored); others unchanged.
std::u16string NormalizeBrowser(std::u16string_view browser);

// The campaign class of a source text: "speed", "velis", "ppc", "cnet", "aff" or "default".
std::u16string ClassifySource(std::u16string_view source);

// The attribution switches for the full installer, each `/name:"value" ` with every double quote
// inside a value doubled, so that a value can never close its quotes and add switches of its own.
// The /_sid switch is always present; the others only with a value.
std::u16string InstallerArgs(const TCampaignData& data);

}  // namespace stub
