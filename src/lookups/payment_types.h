// Payment types: the short list of how money came in, chosen on the receipt forms.
// A payment type is a FILLINS record with FIL:CODE "PMTTYPE", the type in FIL:ANSWERL and its
// description in FIL:DESCRIPTION; neither may be blank, and types need not be unique.
#pragma once

struct Session;

// The look-up (and upkeep list): called with ACTION_CODE 4, Enter returns 0 with the chosen type
// in the FILLINS buffer; Esc returns 4. It always shows the list, whatever the caller's field.
// It opens at the payment type in the buffer, or at the first type when the buffer holds no
// stored payment type (nothing, or a record of another kind: only FIL:CODE need be set).
void PMTLK(Session& s);
// The form: ACTION_CODE 1, 2 or 3 from the list; 0 on return when stored or deleted.
void UPDPMTTYP(Session& s);
