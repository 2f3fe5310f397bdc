#pragma once
// Checking and starting the full installer: the signature check of the held file, the start of the
// process with an inheritable named event, and the wait for either.
#include <memory>
#include <string>

#include "Platform/FileSystem.h"

namespace platform {

class ITrustVerifier {
 public:
  virtual ~ITrustVerifier() = default;
  // Whether the held file carries a trusted signature (of the expected signer, when one is set).
  virtual bool Check(IHeldFile& file) = 0;
};

class ILaunchedProcess {
 public:
  virtual ~ILaunchedProcess() = default;
  // Blocks until the process ends or signals the event (true), or Cancel is called (false).
  virtual bool Wait() = 0;
  // From another thread: ends a Wait in progress, or makes the next one return at once. The process
  // itself goes on.
  virtual void Cancel() = 0;
};

// The named event of one launch, held open while the full installer runs.
class IInstallerEvent {
 public:
  virtual ~IInstallerEvent() = default;
};

class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;
  // Creates the named event (manual reset, not signalled, inheritable handle). Null when an object of
  // that name already exists (whoever made it could signal it) or the event cannot be created.
  virtual std::unique_ptr<IInstallerEvent> CreateInstallerEvent(const std::u16string& eventName) = 0;
  // Starts commandLine as the current user; the process is awaited together with the event. Null when
  // the process could not be started.
  virtual std::unique_ptr<ILaunchedProcess> Launch(const std::u16string& commandLine,
                                                   std::unique_ptr<IInstallerEvent> event) = 0;
};

}  // namespace platform
