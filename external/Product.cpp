#include "external/Product.h"

#include <shlobj.h>

HMODULE LoadSharedComponent(const char* fileName)
{
    char commonFiles[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, commonFiles, CSIDL_PROGRAM_FILES_COMMON, FALSE))
        return nullptr;
    const CString path = FieldText(commonFiles) + "\\Kovra\\Tessmor\\" + fileName;
    return path.GetLength() < MAX_PATH ? LoadLibraryA(path) : nullptr;
}
