object F: TForm
  I = -12
  Hex = $80000005
  NegHex = -$10
  F = 1.5e3
  Dot = 0.25
  S = 'it''s'#13#10'two' +
    ' lines'#12354
  Empty = ''
  Set = [fsBold, fsItalic]
  NoSet = []
  List = (
    'a'
    1
    b.c)
  Coll = <
    item
      Width = 70
    end
    item
    end>
  Bin = {
    0754426974
    6D6170}
  // a comment
  object Child: TPanel
    Tag = 1
  end
  object TNoName
  end
end
