/*
 * Reports the install outcome once; reported_ is set first, so every later close returns false.
 */
#include "Stub/SetupOutcome.h"

#include "Stub/uGoogleAnalitics.h"
#include "Stub/uInstaller.h"

namespace stub {

bool TSetupOutcome::OnClose(int32_t installerState) {
  if (reported_) return false;
  reported_ = true;
  // Any other state counts as cancel.
  if (installerState == isFinished)
    GoogleAnalitics::EventAddInstallFinish();
  else
    GoogleAnalitics::EventAddInstallCancel();
  return true;
}

}  // namespace stub
