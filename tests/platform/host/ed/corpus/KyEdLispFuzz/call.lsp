(qor_none 1)
