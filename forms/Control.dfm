object ControlForm: TControlForm
  Left = 200
  Top = 100
  BorderStyle = bsDialog
  Caption = 'ｺﾝﾄﾛｰﾙｾﾝﾀｰ'
  ClientWidth = 472
  ClientHeight = 511
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 472
    Height = 473
    ActivePage = TabSheet1
    Align = alTop
    TabOrder = 0
    object TabSheet1: TTabSheet
      Caption = 'ｱﾝﾄﾞｳ'
      object Panel1: TPanel
        Left = 8
        Top = 8
        Width = 448
        Height = 112
        TabOrder = 1
        object Label1: TLabel
          Left = 16
          Top = 16
          Caption = 'アンドウ可能な最大回数は、10 回 ～ 100 回の範囲で'
          Font.Charset = SHIFTJIS_CHARSET
          Font.Color = clWindowText
          Font.Height = -12
          Font.Name = 'ＭＳ Ｐゴシック'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Label2: TLabel
          Left = 16
          Top = 34
          Caption = '設定する事が出来ます。'
          Font.Charset = SHIFTJIS_CHARSET
          Font.Color = clWindowText
          Font.Height = -12
          Font.Name = 'ＭＳ Ｐゴシック'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Label3: TLabel
          Left = 16
          Top = 76
          Caption = '最大アンドウ回数 :'
        end
        object Edit1: TEdit
          Left = 128
          Top = 72
          Width = 41
          Height = 20
          TabOrder = 2
          Text = '30'
        end
        object UpDown1: TUpDown
          Left = 169
          Top = 72
          Width = 15
          Height = 20
          Associate = Edit1
          Min = 10
          Max = 100
          Increment = 10
          Position = 30
          TabOrder = 3
          Wrap = False
        end
      end
      object Panel2: TPanel
        Left = 8
        Top = 128
        Width = 448
        Height = 232
        TabOrder = 4
        object Label4: TLabel
          Left = 16
          Top = 16
          Caption = 'アンドウデータは、Zembrant がインストールされて'
          Font.Charset = SHIFTJIS_CHARSET
          Font.Color = clWindowText
          Font.Height = -12
          Font.Name = 'ＭＳ Ｐゴシック'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Label5: TLabel
          Left = 16
          Top = 34
          Caption = 'いるフォルダ内の Temp フォルダにテンポラリファイル'
          Font.Charset = SHIFTJIS_CHARSET
          Font.Color = clWindowText
          Font.Height = -12
          Font.Name = 'ＭＳ Ｐゴシック'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Label6: TLabel
          Left = 16
          Top = 52
          Caption = 'として保存されています。下のボタンを押すとこれらの'
          Font.Charset = SHIFTJIS_CHARSET
          Font.Color = clWindowText
          Font.Height = -12
          Font.Name = 'ＭＳ Ｐゴシック'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Label7: TLabel
          Left = 16
          Top = 70
          Caption = 'ファイルは、削除されます。'
          Font.Charset = SHIFTJIS_CHARSET
          Font.Color = clWindowText
          Font.Height = -12
          Font.Name = 'ＭＳ Ｐゴシック'
          Font.Style = [fsBold]
          ParentFont = False
        end
        object Button3: TButton
          Left = 16
          Top = 100
          Width = 75
          Height = 25
          Caption = '削除'
          OnClick = Button3Click
          TabOrder = 5
        end
        object Label8: TLabel
          Left = 16
          Top = 150
          Caption = 'ファイル数  :'
        end
        object Panel3: TPanel
          Left = 104
          Top = 146
          Width = 160
          Height = 20
          Alignment = taLeftJustify
          BevelOuter = bvLowered
          Caption = ' 0個'
          TabOrder = 6
        end
        object Label9: TLabel
          Left = 16
          Top = 182
          Caption = '合計サイズ :'
        end
        object Panel4: TPanel
          Left = 104
          Top = 178
          Width = 160
          Height = 20
          Alignment = taLeftJustify
          BevelOuter = bvLowered
          Caption = ' 0KB'
          TabOrder = 7
        end
      end
    end
    object TabSheet2: TTabSheet
      Caption = '描画ﾓｰﾄﾞ'
      object Panel5: TPanel
        Left = 8
        Top = 8
        Width = 448
        Height = 350
        TabOrder = 8
        object Label10: TLabel
          Left = 12
          Top = 10
          Caption = '直線や四角等の図形を描く場合の描画方法を指定します。'
        end
        object Label11: TLabel
          Left = 12
          Top = 30
          Caption = '[[ 既存のイメージに上書きする場合 ]]'
        end
        object RadioButton1: TRadioButton
          Left = 24
          Top = 48
          Width = 420
          Height = 17
          Caption = 'Copy  --------  描画色で描く（ディフォルト）'
          Checked = True
          TabOrder = 9
        end
        object RadioButton2: TRadioButton
          Left = 24
          Top = 65
          Width = 420
          Height = 17
          Caption = 'Nop  ---------  描画しない'
          TabOrder = 10
        end
        object RadioButton3: TRadioButton
          Left = 24
          Top = 82
          Width = 420
          Height = 17
          Caption = 'Black  --------  黒で描く'
          TabOrder = 11
        end
        object RadioButton4: TRadioButton
          Left = 24
          Top = 99
          Width = 420
          Height = 17
          Caption = 'White  --------  白で描く'
          TabOrder = 12
        end
        object RadioButton5: TRadioButton
          Left = 24
          Top = 116
          Width = 420
          Height = 17
          Caption = 'NotCopy  -----  描画色の反転色で描く'
          TabOrder = 13
        end
        object Label12: TLabel
          Left = 12
          Top = 136
          Caption = '[[ 既存のイメージとの論理演算によって描画する場合 ]]'
        end
        object RadioButton6: TRadioButton
          Left = 24
          Top = 154
          Width = 420
          Height = 17
          Caption = 'Not  ----------  画面色の反転色で描く'
          TabOrder = 14
        end
        object RadioButton7: TRadioButton
          Left = 24
          Top = 171
          Width = 420
          Height = 17
          Caption = 'Merge  --------  描画色と画面色の組み合わせ'
          TabOrder = 15
        end
        object RadioButton8: TRadioButton
          Left = 24
          Top = 188
          Width = 420
          Height = 17
          Caption = 'Mask  ---------  描画色と画面色のどちらにも共通な色の組み合わせ'
          TabOrder = 16
        end
        object RadioButton9: TRadioButton
          Left = 24
          Top = 205
          Width = 420
          Height = 17
          Caption = 'Xor  -----------  描画色または画面色のどちらかの色の組み合わせ'
          TabOrder = 17
        end
        object RadioButton10: TRadioButton
          Left = 24
          Top = 222
          Width = 420
          Height = 17
          Caption = 'NotMerge  -----  Merge の反転'
          TabOrder = 18
        end
        object RadioButton11: TRadioButton
          Left = 24
          Top = 239
          Width = 420
          Height = 17
          Caption = 'NotMask  ------  Mask の反転'
          TabOrder = 19
        end
        object RadioButton12: TRadioButton
          Left = 24
          Top = 256
          Width = 420
          Height = 17
          Caption = 'NotXor  --------  Xor の反転'
          TabOrder = 20
        end
        object RadioButton13: TRadioButton
          Left = 24
          Top = 273
          Width = 420
          Height = 17
          Caption = 'MergePenNot  --  描画色と画面反転色の組み合わせ'
          TabOrder = 21
        end
        object RadioButton14: TRadioButton
          Left = 24
          Top = 290
          Width = 420
          Height = 17
          Caption = 'MergeNotPen  --  画面色と描画反転色の組み合わせ'
          TabOrder = 22
        end
        object RadioButton15: TRadioButton
          Left = 24
          Top = 307
          Width = 420
          Height = 17
          Caption = 'MaskPenNot  ---  描画色と画面反転色のどちらにも共通な色の組み合わせ'
          TabOrder = 23
        end
        object RadioButton16: TRadioButton
          Left = 24
          Top = 324
          Width = 420
          Height = 17
          Caption = 'MaskNotPen  ---  画面色と描画反転色のどちらにも共通な色の組み合わせ'
          TabOrder = 24
        end
      end
      object Panel6: TPanel
        Left = 8
        Top = 364
        Width = 448
        Height = 76
        TabOrder = 25
        object Label13: TLabel
          Left = 12
          Top = 8
          Caption = 'ぬりつぶしのあいまいさを指定します。'
        end
        object Label14: TLabel
          Left = 12
          Top = 26
          Caption = '画面上でどれぐらい対象色に近い色の部分をぬりつぶすかを指定します。'
        end
        object Label15: TLabel
          Left = 12
          Top = 50
          Caption = '対象色から : '
        end
        object Edit2: TEdit
          Left = 84
          Top = 46
          Width = 41
          Height = 20
          TabOrder = 26
          Text = '0'
        end
        object UpDown2: TUpDown
          Left = 125
          Top = 46
          Width = 15
          Height = 20
          Associate = Edit2
          Min = 0
          Max = 100
          Position = 0
          TabOrder = 27
          Wrap = False
        end
        object Label16: TLabel
          Left = 148
          Top = 50
          Caption = 'ポイント（0が対象色に最も近く、ディフォルト値）'
        end
      end
    end
    object TabSheet3: TTabSheet
      Caption = 'ﾍﾟｰｽﾄﾓｰﾄﾞ'
      object Panel7: TPanel
        Left = 8
        Top = 8
        Width = 448
        Height = 400
        TabOrder = 28
        object Label17: TLabel
          Left = 12
          Top = 10
          Caption = 'クリップボードのデータを貼り付ける場合の描画方法を指定します。'
        end
        object Label18: TLabel
          Left = 12
          Top = 28
          Caption = 'このモードは、テキストを描く場合にも適用されます。'
        end
        object Label19: TLabel
          Left = 12
          Top = 52
          Caption = '[[ 既存のイメージに上書きする場合 ]]'
        end
        object RadioButton17: TRadioButton
          Left = 24
          Top = 72
          Width = 420
          Height = 17
          Caption = 'SrcCopy  ------  コピー元のビットマップをキャンバスにコピーする（ディフォルト）'
          Checked = True
          TabOrder = 29
        end
        object RadioButton18: TRadioButton
          Left = 24
          Top = 90
          Width = 420
          Height = 17
          Caption = 'PatCopy  ------  コピー元の模様をキャンバスにコピーする'
          TabOrder = 30
        end
        object RadioButton19: TRadioButton
          Left = 24
          Top = 108
          Width = 420
          Height = 17
          Caption = 'Blackness  ----  コピー先のエリアを黒で塗りつぶす'
          TabOrder = 31
        end
        object RadioButton20: TRadioButton
          Left = 24
          Top = 126
          Width = 420
          Height = 17
          Caption = 'Whiteness -----  コピー先のエリアを白で塗りつぶす'
          TabOrder = 32
        end
        object RadioButton21: TRadioButton
          Left = 24
          Top = 144
          Width = 420
          Height = 17
          Caption = 'NotSrcCopy  ---  反転したコピー元ビットマップをキャンバスにコピーする'
          TabOrder = 33
        end
        object Label20: TLabel
          Left = 12
          Top = 168
          Caption = '[[ 既存のイメージとの論理演算によって描画する場合 ]]'
        end
        object RadioButton22: TRadioButton
          Left = 24
          Top = 188
          Width = 420
          Height = 17
          Caption = 'DstInvert  -----  キャンバス上のイメージを反転して，ソースを無視する'
          TabOrder = 34
        end
        object RadioButton23: TRadioButton
          Left = 24
          Top = 206
          Width = 420
          Height = 17
          Caption = 'MergeCopy  ---  コピー先とコピー元との AND 論理演算'
          TabOrder = 35
        end
        object RadioButton24: TRadioButton
          Left = 24
          Top = 224
          Width = 420
          Height = 17
          Caption = 'MergePaint  ---  コピー先と反転したコピー元との OR 論理演算'
          TabOrder = 36
        end
        object RadioButton25: TRadioButton
          Left = 24
          Top = 242
          Width = 420
          Height = 17
          Caption = 'NotSrcErase  --  コピー先とコピー元との OR 論理演算の反転'
          TabOrder = 37
        end
        object RadioButton26: TRadioButton
          Left = 24
          Top = 260
          Width = 420
          Height = 17
          Caption = 'PatInvert  -----  コピー先とコピー元の模様との XOR 論理演算'
          TabOrder = 38
        end
        object RadioButton27: TRadioButton
          Left = 24
          Top = 278
          Width = 420
          Height = 17
          Caption = 'PatPaint  -----  反転したコピー元ビットマップとその模様との OR 論理演算'
          TabOrder = 39
        end
        object Label21: TLabel
          Left = 120
          Top = 296
          Caption = 'をとったものとコピー先との OR 論理演算'
        end
        object RadioButton28: TRadioButton
          Left = 24
          Top = 314
          Width = 420
          Height = 17
          Caption = 'SrcAnd  ------  コピー先とコピー元を AND 論理演算を使って結合する'
          TabOrder = 40
        end
        object RadioButton29: TRadioButton
          Left = 24
          Top = 332
          Width = 420
          Height = 17
          Caption = 'SrcErase  ----  コピー先の反転とコピー元を AND 論理演算を使って結合する'
          TabOrder = 41
        end
        object RadioButton30: TRadioButton
          Left = 24
          Top = 350
          Width = 420
          Height = 17
          Caption = 'SrcInvert  ----  コピー先とコピー元を XOR 論理演算を使って結合する'
          TabOrder = 42
        end
        object RadioButton31: TRadioButton
          Left = 24
          Top = 368
          Width = 420
          Height = 17
          Caption = 'SrcPaint  -----  コピー先とコピー元を OR 論理演算を使って結合する'
          TabOrder = 43
        end
      end
    end
  end
  object Button1: TButton
    Left = 296
    Top = 480
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 44
  end
  object Button2: TButton
    Left = 384
    Top = 480
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 45
  end
end
