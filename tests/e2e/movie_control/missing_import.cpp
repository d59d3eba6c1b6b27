// A movie control section whose library imports from a library that exists nowhere: loading it
// fails, and Wine then keeps its file locked for the rest of the loading process.
extern "C" int SssAbsentFunction();

extern "C" __declspec(dllexport) int SssCallAbsent() { return SssAbsentFunction(); }
