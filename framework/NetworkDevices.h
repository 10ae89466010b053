#pragma once

#include "framework/Handle.h"

#include <setupapi.h>

#include <functional>

// The network devices that Windows reports as present.
class NetworkDevices
{
public:
    struct Device
    {
        SP_DEVINFO_DATA info;
        UniqueKey driverKey; // Open for reading. A visitor that wants to keep it moves it out.

        // By Windows' own marks. The virtual adapters on top of a wireless one are of its type, but not
        // physical.
        bool IsPhysicalWireless() const;
    };

    NetworkDevices();

    // False when Windows would not give the list; there is then nothing to find.
    explicit operator bool() const { return m_set != nullptr; }

    // Offers the devices in Windows' order until `accept` takes one, passing over those that cannot be read.
    bool Find(const std::function<bool(Device&)>& accept) const;

    HDEVINFO Handle() const { return m_set.get(); }

private:
    Unique<HDEVINFO, SetupDiDestroyDeviceInfoList> m_set;
};
