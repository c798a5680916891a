#include "base/environment.h"

#include "base/servicehost.h"
#include "platform/folders.h"
#include "platform/shell.h"

Environment systemEnvironment() {
    return {executablePath(), executableFolder(), roamingDataFolder(), &systemShell(), ServiceHost(), {}};
}
