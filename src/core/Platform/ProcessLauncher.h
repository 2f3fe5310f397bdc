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

class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;
  // Creates the named event (manual reset, not signalled, inheritable handle) and starts commandLine
  // as the current user. Null when the process could not be started.
  virtual std::unique_ptr<ILaunchedProcess> Launch(const std::u16string& commandLine,
                                                   const std::u16string& eventName) = 0;
};

}  // namespace platform
