inherited Derived: TBase
  Caption = 'x'
End
