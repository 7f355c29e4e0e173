#pragma once
// A contact's picture in the contact store: the size of its stream and the picture it decodes to.
#include <windows.h>
#include <objidl.h>

#include <vector>

#include "contacts/contact_store.h"
#include "screen/imaging.h"
#include "owners/raii.h"

// Seeks to the end for the size (its low 32 bits) and back to the start; answers the second
// seek's result, E_FAIL without a stream or an out pointer.
HRESULT GetStreamSize(IStream* stream, DWORD* size);

// Opens the item's picture property and decodes it with `factory`: E_FAIL for a missing or
// empty stream or no image, else the store's or the decoder's failure.
// Reads the item's picture property into `bytes`: E_FAIL for a missing or empty stream, else
// the store's failure.
HRESULT ReadItemPicture(IItem* item, std::vector<BYTE>& bytes);

HRESULT DecodeItemPicture(IItem* item, IImagingFactory* factory, raii::ComPtr<IImage>& image);
